#include "qt/ViewBuilder.h"

#include <algorithm>
#include <cassert>
#include <vector>

#include "qt/BasicViews.h"
#include "qt/EditView.h"
#include "qt/FieldLabels.h"
#include "qt/Keyboard.h"
#include "qt/LinkButtonView.h"
#include "qt/ListViews.h"
#include "qt/MenuBarView.h"
#include "qt/TabView.h"

namespace kv {

namespace {
QWidget* MakeView(ElControl* control, QWidget* parent) {
  if (auto* edit = dynamic_cast<ElEdit*>(control)) return new EditView(edit, parent);
  if (auto* label = dynamic_cast<ElLabel*>(control)) return new LabelView(label, parent);
  if (auto* box = dynamic_cast<ElGroupBox*>(control)) return new GroupBoxView(box, parent);
  if (auto* combo = dynamic_cast<ElComboBox*>(control)) return new ComboView(combo, parent);
  if (auto* list = dynamic_cast<ElListBox*>(control)) return new ListBoxView(list, parent);
  if (auto* button = dynamic_cast<ElButton*>(control)) return new ButtonView(button, parent);
  if (auto* link = dynamic_cast<ElLinkButton*>(control)) return new LinkButtonView(link, parent);
  if (auto* memo = dynamic_cast<ElMemo*>(control)) return new MemoView(memo, parent);
  if (auto* tabs = dynamic_cast<ElTabControl*>(control)) return new TabView(tabs, parent);
  return nullptr;
}

// The panels of the main window that nobody sees yet: each stands in for
// its view and is built, with its keyboard and labels, the first time the
// model brings it up (its tab is chosen or restored). Until then a panel
// of another tab costs no widgets at start.
class LaterPanels : public QObject {
 public:
  explicit LaterPanels(FormView* main) : QObject(main), main_(main) {}
  ~LaterPanels() override {
    for (const std::unique_ptr<Stand>& stand : waiting_)
      if (stand->Model()->View() == stand.get()) stand->Model()->SetView(nullptr);
  }

  void Defer(ElControl* panel) { waiting_.push_back(std::make_unique<Stand>(panel, this)); }

 private:
  class Stand : public ControlView {
   public:
    Stand(ElControl* model, LaterPanels* owner) : model_(model), owner_(owner) {
      model->SetView(this);
    }
    void ModelChanged() override { owner_->BuildUncovered(); }
    ElControl* Model() const { return model_; }

   private:
    ElControl* model_;
    LaterPanels* owner_;
  };
  // Builds every waiting panel that is no longer covered, each stacked
  // under the widget of the first control above it that has one.
  void BuildUncovered() {
    if (building_) return;
    building_ = true;
    std::vector<QWidget*> built;
    for (auto it = waiting_.begin(); it != waiting_.end();) {
      ElControl* panel = (*it)->Model();
      if (panel->IsCovered()) {
        ++it;
        continue;
      }
      panel->SetView(nullptr);
      QWidget* view = BuildControlViews(panel, main_->Client());
      if (view != nullptr) {
        const std::vector<ElControl*>& siblings = panel->Parent()->Children();
        for (auto above = std::find(siblings.begin(), siblings.end(), panel) + 1;
             above != siblings.end(); ++above)
          if (QWidget* widget = ViewBase::WidgetOf(*above)) {
            view->stackUnder(widget);
            break;
          }
        built.push_back(view);
      }
      it = waiting_.erase(it);
    }
    building_ = false;
    if (built.empty()) return;
    ViewBase::HideCovered(main_->Client());
    for (QWidget* view : built) CalculatorKeys::AttachIfCalculator(view);
    SetReadingTabOrder(*main_);
    TieLabelsToFields(main_->Client());
  }

  FormView* main_;
  std::vector<std::unique_ptr<Stand>> waiting_;
  bool building_ = false;
};

// `panelsLater`: the panels covered at start wait until they come up.
std::unique_ptr<FormView> BuildWindowViews(ElForm* form, QWidget* owner, bool panelsLater) {
  auto view = std::make_unique<FormView>(form, owner);
  LaterPanels* later = panelsLater ? new LaterPanels(view.get()) : nullptr;
  for (ElControl* child : form->Children()) {
    if (auto* menu = dynamic_cast<ElMenuBar*>(child)) {
      view->setMenuBar(new MenuBarView(menu, view.get()));
      continue;
    }
    if (later != nullptr && child->IsCovered()) {
      later->Defer(child);
      continue;
    }
    BuildControlViews(child, view->Client());
  }
  return view;
}
}  // namespace

QWidget* BuildControlViews(ElControl* control, QWidget* parent) {
  // A value store placed outside its frame is never seen: it needs no
  // widget, and making none keeps the start quick.
  if (control->IsClippedAway()) return nullptr;
  QWidget* view = MakeView(control, parent);
  assert(view != nullptr && "a windowed element without a view");
  if (view == nullptr) return nullptr;
  for (ElControl* child : control->Children()) BuildControlViews(child, view);
  return view;
}

std::unique_ptr<FormView> BuildMainViews(ElForm* main) {
  std::unique_ptr<FormView> view = BuildWindowViews(main, nullptr, true);
  for (ElForm* owned : main->OwnedWindows())
    BuildWindowViews(owned, view.get(), false).release();  // Qt's parent chain owns it
  FormView* mainView = view.get();
  ViewBase::HideCovered(mainView->Client());
  for (TabView* tabs : mainView->Client()->findChildren<TabView*>(Qt::FindDirectChildrenOnly)) {
    tabs->afterUserSelect = [mainView] { FocusFrontValueField(*mainView); };
    AddTabSwitchKeys(*mainView, *tabs);
  }
  for (QWidget* panel : mainView->Client()->findChildren<GroupBoxView*>(Qt::FindDirectChildrenOnly))
    CalculatorKeys::AttachIfCalculator(panel);
  SetReadingTabOrder(*mainView);
  TieLabelsToFields(mainView->Client());
  return view;
}

bool FocusFrontValueField(FormView& main) {
  ElEdit* field = main.Form()->FrontValueField();
  QWidget* widget = field != nullptr ? ViewBase::WidgetOf(field) : nullptr;
  if (widget == nullptr) return false;
  widget->setFocus(Qt::OtherFocusReason);
  return true;
}

}  // namespace kv
