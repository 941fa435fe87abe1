#include "web/FrontEnd.h"

#include "shell/MainWindowScheme.h"

namespace kv {

void WebFrontEnd::MakeViews(MainWindowScheme& scheme) {
  views_ = std::make_unique<WindowViews>(scheme.mainWindow);
}

void WebFrontEnd::Focus() {
  views_->FocusFrontValueField();
  dom::Ready(views_->Main().Node());
}

}  // namespace kv
