#include "web/ViewBuilder.h"

#include <string>
#include <string_view>
#include <utility>

#include "web/BasicViews.h"
#include "web/EditView.h"
#include "web/ListViews.h"
#include "web/MenuBarView.h"
#include "web/TabView.h"
#include "widgets/WindowRules.h"

namespace kv {

namespace {
// The children that have views, in reading order: top to bottom, each row
// left to right.
std::vector<ElControl*> ByRowsWithViews(const std::vector<ElControl*>& children) {
  std::vector<ElControl*> order;
  for (ElControl* child : children)
    if (ViewBase::NodeOf(child) != 0) order.push_back(child);
  return ByRows(std::move(order));
}

// The main window's client: the tab strip first, as a page's tab list
// comes before its panel (the desktop windows have it last), then the
// panels and the other controls as the window is read.
std::vector<ElControl*> ClientOrder(const ElControl& main) {
  std::vector<ElControl*> strips, rest;
  for (ElControl* child : WindowReadingOrder(main)) {
    if (ViewBase::NodeOf(child) == 0) continue;
    (dynamic_cast<ElTabControl*>(child) != nullptr ? strips : rest).push_back(child);
  }
  strips.insert(strips.end(), rest.begin(), rest.end());
  return strips;
}

void PutInOrder(int parentNode, const std::vector<ElControl*>& order) {
  std::vector<int> nodes;
  for (ElControl* control : order) nodes.push_back(ViewBase::NodeOf(control));
  dom::Order(parentNode, nodes);
}

// A panel's labels that caption a field (FieldCaptionedBy): the field
// says it, the label is not read a second time.
void TieLabelsToFields(const ElControl& panel) {
  for (ElControl* child : panel.Children()) {
    auto* label = dynamic_cast<ElLabel*>(child);
    if (label != nullptr && ViewBase::NodeOf(label) != 0 && FieldCaptionedBy(*label) != nullptr)
      dom::MarkFieldLabel(ViewBase::NodeOf(label));
  }
}

// The page's screen readers read its controls one by one: names that say
// more than the models' (NamesReadAlone).
void NameInPage(const ElControl* control, std::string_view cp1251) {
  if (auto* view = dynamic_cast<ViewBase*>(control->View())) view->SetPageName(std::string(cp1251));
}

}  // namespace

void WindowViews::ChildrenMade(ElControl& control, int node) {
  if (control.Children().empty()) return;
  PutInOrder(node, ByRowsWithViews(control.Children()));
  TieLabelsToFields(control);
  for (const ReadAloneName& name : NamesReadAlone(&control)) NameInPage(name.control, name.name);
  if (IsCalculatorPanel(control)) dom::MarkKeyPanel(node);
}

WindowViews::WindowViews(ElForm* main) {
  BuildWindow(main);
  for (ElForm* owned : main->OwnedWindows()) BuildWindow(owned);
  const FormView& mainView = *windows_.front();
  for (ElControl* child : main->Children())
    if (auto* tabs = dynamic_cast<TabView*>(child->View()))
      tabs->afterUserSelect = [this] { FocusFrontValueField(); };
  PutInOrder(mainView.Client(), ClientOrder(*main));
}

WindowViews::~WindowViews() {
  // Children before parents, then the windows.
  DropViews();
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
    if (WaitsUntilShown(*child)) {
      waiting_.Wait(child);
      continue;
    }
    MakeViews<int>(*child, view.Client(), *this);
  }
}

void WindowViews::BuildUncovered() {
  if (building_) return;
  building_ = true;
  bool built = false;
  for (ElControl* panel : waiting_.Take([](const ElControl& c) { return !c.IsCovered(); })) {
    MakeViews<int>(*panel, windows_.front()->Client(), *this);
    built = true;
  }
  building_ = false;
  if (!built) return;
  // What the new panels cover is hidden now.
  const ElForm* main = windows_.front()->Form();
  for (ElControl* child : main->Children())
    if (auto* view = dynamic_cast<ViewBase*>(child->View())) view->ModelChanged();
  PutInOrder(windows_.front()->Client(), ClientOrder(*main));
}

bool WindowViews::FocusFrontValueField() const {
  return kv::FocusFrontValueField(*windows_.front()->Form());
}

}  // namespace kv
