// The view of the tab strip: a QTabWidget with empty pages. The panels of
// every tab are its siblings and lie above it; choosing a tab only tells
// the model, whose routing raises that tab's panels.
#pragma once

#include <QTabWidget>

#include <functional>
#include <string>
#include <vector>

#include "qt/ViewBase.h"
#include "widgets/Drawn.h"
#include "widgets/ElSimpleControls.h"

namespace kv {

class TabView : public QTabWidget, public ViewBase {
 public:
  TabView(ElTabControl* model, QWidget* parent);
  void ModelChanged() override;

  // Called after the model has handled a tab the user chose.
  std::function<void()> afterUserSelect;

 private:
  ElTabControl* tabs_;
  Drawn<std::vector<std::string>> captions_{{}};  // a new strip has none
  bool drawing_ = false;
};

}  // namespace kv
