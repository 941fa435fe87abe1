#include "web/FrontEnd.h"

#include "shell/MainWindowScheme.h"
#include "web/PageAddress.h"

namespace kv {

void WebFrontEnd::MakeViews(MainWindowScheme& scheme) {
  views_ = std::make_unique<WindowViews>(scheme.mainWindow);
  SetAddressScheme(&scheme, views_.get());
}

void WebFrontEnd::Focus() {
  // A link opens on what its address names (the program is running now).
  OpenPageAddress(true);
  views_->FocusFrontValueField();
  dom::Ready(views_->Main().Node());
}

void WebFrontEnd::DropViews() {
  SetAddressScheme(nullptr, nullptr);
  views_.reset();
}

}  // namespace kv
