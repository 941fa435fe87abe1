#include "qt/ViewBuilder.h"

#include <algorithm>
#include <vector>

#include "qt/BasicViews.h"
#include "qt/EditView.h"
#include "qt/FieldLabels.h"
#include "qt/Keyboard.h"
#include "qt/LinkButtonView.h"
#include "qt/ListViews.h"
#include "qt/MenuBarView.h"
#include "qt/TabView.h"
#include "widgets/ViewTree.h"
#include "widgets/WindowRules.h"

namespace kv {

namespace {
// The widgets of the controls, each owned by its parent's.
class QtViewFactory : public ViewFactory<QWidget*> {
 public:
  QWidget* MakeEdit(ElEdit& m, QWidget* parent) override { return new EditView(&m, parent); }
  QWidget* MakeLabel(ElLabel& m, QWidget* parent) override { return new LabelView(&m, parent); }
  QWidget* MakeGroupBox(ElGroupBox& m, QWidget* parent) override {
    return new GroupBoxView(&m, parent);
  }
  QWidget* MakeComboBox(ElComboBox& m, QWidget* parent) override {
    return new ComboView(&m, parent);
  }
  QWidget* MakeListBox(ElListBox& m, QWidget* parent) override {
    return new ListBoxView(&m, parent);
  }
  QWidget* MakeButton(ElButton& m, QWidget* parent) override { return new ButtonView(&m, parent); }
  QWidget* MakeLinkButton(ElLinkButton& m, QWidget* parent) override {
    return new LinkButtonView(&m, parent);
  }
  QWidget* MakeMemo(ElMemo& m, QWidget* parent) override { return new MemoView(&m, parent); }
  QWidget* MakeTabStrip(ElTabControl& m, QWidget* parent) override {
    return new TabView(&m, parent);
  }
};

// The panels of the main window that nobody sees yet (WaitsUntilShown) are
// built, with their keyboard and labels, the first time the model brings
// them up (their tab is chosen or restored). Until then a panel of another
// tab costs no widgets at start.
class LaterPanels : public QObject {
 public:
  explicit LaterPanels(FormView* main) : QObject(main), main_(main) {}

  void Defer(ElControl* panel) { waiting_.Wait(panel); }

 private:
  // Builds every waiting panel that is no longer covered, each stacked
  // under the widget of the first control above it that has one.
  void BuildUncovered() {
    if (building_) return;
    building_ = true;
    std::vector<QWidget*> built;
    QtViewFactory factory;
    for (ElControl* panel : waiting_.Take([](const ElControl& c) { return !c.IsCovered(); })) {
      QWidget* view = MakeViews<QWidget*>(*panel, main_->Client(), factory);
      if (view == nullptr) continue;
      const std::vector<ElControl*>& siblings = panel->Parent()->Children();
      for (auto above = std::find(siblings.begin(), siblings.end(), panel) + 1;
           above != siblings.end(); ++above)
        if (QWidget* widget = ViewBase::WidgetOf(*above)) {
          view->stackUnder(widget);
          break;
        }
      built.push_back(view);
    }
    building_ = false;
    if (built.empty()) return;
    ViewBase::HideCovered(main_->Client());
    for (QWidget* view : built) CalculatorKeys::AttachIfCalculator(view);
    SetReadingTabOrder(*main_);
    TieLabelsToFields(main_->Client());
  }

  FormView* main_;
  WaitingViews waiting_{[this] { BuildUncovered(); }};
  bool building_ = false;
};

// `panelsLater`: the panels covered at start wait until they come up.
std::unique_ptr<FormView> BuildWindowViews(ElForm* form, QWidget* owner, bool panelsLater) {
  auto view = std::make_unique<FormView>(form, owner);
  LaterPanels* later = panelsLater ? new LaterPanels(view.get()) : nullptr;
  QtViewFactory factory;
  for (ElControl* child : form->Children()) {
    if (auto* menu = dynamic_cast<ElMenuBar*>(child)) {
      view->setMenuBar(new MenuBarView(menu, view.get()));
      continue;
    }
    if (later != nullptr && WaitsUntilShown(*child)) {
      later->Defer(child);
      continue;
    }
    MakeViews<QWidget*>(*child, view->Client(), factory);
  }
  return view;
}
}  // namespace

std::unique_ptr<FormView> BuildMainViews(ElForm* main) {
  std::unique_ptr<FormView> view = BuildWindowViews(main, nullptr, true);
  for (ElForm* owned : main->OwnedWindows())
    BuildWindowViews(owned, view.get(), false).release();  // Qt's parent chain owns it
  FormView* mainView = view.get();
  ViewBase::HideCovered(mainView->Client());
  for (TabView* tabs : mainView->Client()->findChildren<TabView*>(Qt::FindDirectChildrenOnly)) {
    tabs->afterUserSelect = [mainView] { FocusFrontValueField(*mainView->Form()); };
    AddTabSwitchKeys(*mainView, *tabs);
  }
  for (QWidget* panel : mainView->Client()->findChildren<GroupBoxView*>(Qt::FindDirectChildrenOnly))
    CalculatorKeys::AttachIfCalculator(panel);
  SetReadingTabOrder(*mainView);
  TieLabelsToFields(mainView->Client());
  return view;
}

}  // namespace kv
