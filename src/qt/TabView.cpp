/*
 * Shows the model's tab captions on empty pages and sends the user's tab choice to the model.
 * drawing_ is set during ModelChanged so that the view's own clear, addTab and setCurrentIndex are
 * not taken for the user's choice.
 */
#include "qt/TabView.h"

#include <QTabBar>

#include "qt/Look.h"

namespace kv {

TabView::TabView(ElTabControl* model, QWidget* parent)
    : QTabWidget(parent), ViewBase(model, this), tabs_(model) {
  tabBar()->setUsesScrollButtons(false);  // the four tabs fit
  connect(this, &QTabWidget::currentChanged, this, [this](int index) {
    // clear() reports an index of -1 once no tab is left.
    if (drawing_ || index < 0) return;
    tabs_->UserSelectTab(index);
    ModelChanged();
    if (afterUserSelect) afterUserSelect();
  });
  Attach();
}

void TabView::ModelChanged() {
  drawing_ = true;
  ApplyCommon(QPalette::Window, QPalette::WindowText);
  if (captions_.Update(tabs_->Tabs())) {
    clear();
    for (const std::string& caption : tabs_->Tabs()) {
      auto* page = new QWidget;  // empty: the panels lie above the strip
      page->setAutoFillBackground(true);
      addTab(page, ToQt(caption));
    }
  }
  // Setting the index only when it differs avoids a needless change signal.
  if (currentIndex() != tabs_->Selected()) setCurrentIndex(tabs_->Selected());
  ApplyPlacement();
  drawing_ = false;
}

}  // namespace kv
