#include "qt/ViewBuilder.h"

#include <cassert>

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

std::unique_ptr<FormView> BuildWindowViews(ElForm* form, QWidget* owner) {
  auto view = std::make_unique<FormView>(form, owner);
  for (ElControl* child : form->Children()) {
    if (auto* menu = dynamic_cast<ElMenuBar*>(child)) {
      view->setMenuBar(new MenuBarView(menu, view.get()));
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
  std::unique_ptr<FormView> view = BuildWindowViews(main, nullptr);
  for (ElForm* owned : main->OwnedWindows())
    BuildWindowViews(owned, view.get()).release();  // Qt's parent chain owns it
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
