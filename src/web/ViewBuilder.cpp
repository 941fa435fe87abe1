#include "web/ViewBuilder.h"

#include <algorithm>
#include <cassert>
#include <string>
#include <string_view>

#include "web/BasicViews.h"
#include "web/EditView.h"
#include "web/ListViews.h"
#include "web/MenuBarView.h"
#include "web/TabView.h"

namespace kv {

namespace {
// Controls whose tops differ by less than this stand in one row (the
// calculator's "." lies a pixel lower than its neighbours).
constexpr int RowTolerance = 4;

std::unique_ptr<ViewBase> MakeView(ElControl* control, int parentNode) {
  if (auto* edit = dynamic_cast<ElEdit*>(control))
    return std::make_unique<EditView>(edit, parentNode);
  if (auto* label = dynamic_cast<ElLabel*>(control))
    return std::make_unique<LabelView>(label, parentNode);
  if (auto* box = dynamic_cast<ElGroupBox*>(control))
    return std::make_unique<GroupBoxView>(box, parentNode);
  if (auto* combo = dynamic_cast<ElComboBox*>(control))
    return std::make_unique<ComboView>(combo, parentNode);
  if (auto* list = dynamic_cast<ElListBox*>(control))
    return std::make_unique<ListBoxView>(list, parentNode);
  if (auto* button = dynamic_cast<ElButton*>(control))
    return std::make_unique<ButtonView>(button, parentNode);
  if (auto* link = dynamic_cast<ElLinkButton*>(control))
    return std::make_unique<LinkButtonView>(link, parentNode);
  if (auto* memo = dynamic_cast<ElMemo*>(control))
    return std::make_unique<MemoView>(memo, parentNode);
  if (auto* tabs = dynamic_cast<ElTabControl*>(control))
    return std::make_unique<TabView>(tabs, parentNode);
  return nullptr;
}

// The children that have views, top to bottom, each row left to right.
std::vector<ElControl*> ByRows(const std::vector<ElControl*>& children) {
  std::vector<ElControl*> order;
  for (ElControl* child : children)
    if (ViewBase::NodeOf(child) != 0) order.push_back(child);
  std::stable_sort(order.begin(), order.end(),
                   [](ElControl* a, ElControl* b) { return a->bounds.top < b->bounds.top; });
  auto rowStart = order.begin();
  while (rowStart != order.end()) {
    const int top = (*rowStart)->bounds.top;
    auto rowEnd = std::find_if(rowStart, order.end(), [top](ElControl* c) {
      return c->bounds.top - top >= RowTolerance;
    });
    std::stable_sort(rowStart, rowEnd,
                     [](ElControl* a, ElControl* b) { return a->bounds.left < b->bounds.left; });
    rowStart = rowEnd;
  }
  return order;
}

// The main window's client: the tab strip first, as a page's tab list
// comes before its panel (the desktop windows have it last), then the
// panels column by column (the input panel, the left results, the right
// results or the calculator), then the link button.
std::vector<ElControl*> ClientOrder(const std::vector<ElControl*>& children) {
  std::vector<ElControl*> first, panels, others, last;
  for (ElControl* child : children) {
    if (ViewBase::NodeOf(child) == 0 || dynamic_cast<ElMenuBar*>(child) != nullptr) continue;
    if (dynamic_cast<ElGroupBox*>(child) != nullptr) {
      panels.push_back(child);
    } else if (dynamic_cast<ElLinkButton*>(child) != nullptr) {
      last.push_back(child);
    } else if (dynamic_cast<ElTabControl*>(child) != nullptr) {
      first.push_back(child);
    } else {
      others.push_back(child);
    }
  }
  std::stable_sort(panels.begin(), panels.end(), [](ElControl* a, ElControl* b) {
    return std::pair(a->bounds.left, a->bounds.top) < std::pair(b->bounds.left, b->bounds.top);
  });
  first.insert(first.end(), panels.begin(), panels.end());
  first.insert(first.end(), others.begin(), others.end());
  first.insert(first.end(), last.begin(), last.end());
  return first;
}

void PutInOrder(int parentNode, const std::vector<ElControl*>& order) {
  std::vector<int> nodes;
  for (ElControl* control : order) nodes.push_back(ViewBase::NodeOf(control));
  dom::Order(parentNode, nodes);
}

bool SameRow(const Bounds& a, const Bounds& b) {
  return a.top < b.top + b.height && b.top < a.top + a.height;
}

// A panel's labels that caption a read-only field of the same row and the
// same name: the field says it, the label is not read a second time.
void TieLabelsToFields(const ElControl* panel) {
  for (ElControl* child : panel->Children()) {
    auto* label = dynamic_cast<ElLabel*>(child);
    if (label == nullptr || ViewBase::NodeOf(label) == 0) continue;
    for (ElControl* other : panel->Children()) {
      auto* field = dynamic_cast<ElEdit*>(other);
      if (field != nullptr && field->ReadOnly && field->accessibleName == label->Caption() &&
          SameRow(label->bounds, field->bounds)) {
        dom::MarkFieldLabel(ViewBase::NodeOf(label));
        break;
      }
    }
  }
}

// The page's screen readers read its controls one by one: names that say
// more than the models' (NamesReadAlone).
void NameInPage(const ElControl* control, std::string_view cp1251) {
  if (auto* view = dynamic_cast<ViewBase*>(control->View())) view->SetPageName(std::string(cp1251));
}

// A panel with a "=" button is a calculator: its keys press its buttons.
bool HasEqualsButton(const ElControl* panel) {
  for (ElControl* child : panel->Children()) {
    if (auto* button = dynamic_cast<ElButton*>(child); button != nullptr && button->Caption() == "=")
      return true;
    if (HasEqualsButton(child)) return true;
  }
  return false;
}
}  // namespace

// Stands in for a waiting panel's view: any change of the panel (raised
// with its tab) may have uncovered it.
class WindowViews::Stand : public ControlView {
 public:
  Stand(ElControl* panel, WindowViews* owner) : panel_(panel), owner_(owner) {
    panel->SetView(this);
  }
  ~Stand() override {
    if (panel_->View() == this) panel_->SetView(nullptr);
  }
  void ModelChanged() override { owner_->BuildUncovered(); }
  ElControl* Panel() const { return panel_; }

 private:
  ElControl* panel_;
  WindowViews* owner_;
};

WindowViews::WindowViews(ElForm* main) {
  BuildWindow(main);
  for (ElForm* owned : main->OwnedWindows()) BuildWindow(owned);
  const FormView& mainView = *windows_.front();
  for (ElControl* child : main->Children())
    if (auto* tabs = dynamic_cast<TabView*>(child->View()))
      tabs->afterUserSelect = [this] { FocusFrontValueField(); };
  PutInOrder(mainView.Client(), ClientOrder(main->Children()));
}

WindowViews::~WindowViews() {
  waiting_.clear();
  // Children before parents, then the windows.
  while (!views_.empty()) views_.pop_back();
  while (!windows_.empty()) windows_.pop_back();
}

void WindowViews::BuildWindow(ElForm* form) {
  windows_.push_back(std::make_unique<FormView>(form));
  FormView& view = *windows_.back();
  for (ElControl* child : form->Children()) {
    if (auto* menu = dynamic_cast<ElMenuBar*>(child)) {
      views_.push_back(std::make_unique<MenuBarView>(menu, view.Node(), form->IsMain()));
      continue;
    }
    if (form->IsMain() && child->IsCovered()) {
      waiting_.push_back(std::make_unique<Stand>(child, this));
      continue;
    }
    BuildControl(child, view.Client());
  }
}

void WindowViews::BuildControl(ElControl* control, int parentNode) {
  // A value store placed outside its frame is never seen: it needs no node.
  if (control->IsClippedAway()) return;
  std::unique_ptr<ViewBase> view = MakeView(control, parentNode);
  assert(view != nullptr && "a windowed element without a view");
  if (view == nullptr) return;
  const int node = view->Node();
  views_.push_back(std::move(view));
  for (ElControl* child : control->Children()) BuildControl(child, node);
  if (control->Children().empty()) return;
  PutInOrder(node, ByRows(control->Children()));
  TieLabelsToFields(control);
  for (const ReadAloneName& name : NamesReadAlone(control)) NameInPage(name.control, name.name);
  if (dynamic_cast<ElGroupBox*>(control) != nullptr && HasEqualsButton(control))
    dom::MarkKeyPanel(node);
}

void WindowViews::BuildUncovered() {
  if (building_) return;
  building_ = true;
  bool built = false;
  for (auto it = waiting_.begin(); it != waiting_.end();) {
    ElControl* panel = (*it)->Panel();
    if (panel->IsCovered()) {
      ++it;
      continue;
    }
    it = waiting_.erase(it);  // the stand goes before the view takes its place
    BuildControl(panel, windows_.front()->Client());
    built = true;
  }
  building_ = false;
  if (!built) return;
  // What the new panels cover is hidden now.
  const ElForm* main = windows_.front()->Form();
  for (ElControl* child : main->Children())
    if (auto* view = dynamic_cast<ViewBase*>(child->View())) view->ModelChanged();
  PutInOrder(windows_.front()->Client(), ClientOrder(main->Children()));
}

bool WindowViews::FocusFrontValueField() const {
  ElEdit* field = windows_.front()->Form()->FrontValueField();
  const int node = field != nullptr ? ViewBase::NodeOf(field) : 0;
  if (node == 0) return false;
  dom::FocusNode(node);
  return true;
}

}  // namespace kv
