/*
 * Builds the Win32 views of the main window and of the windows it owns in stages. The constructor
 * makes the main FormView with its menu bar, and its other controls and owned forms wait in
 * later_. BuildWaiting takes from later_ each owned form now visible and, once the main window is
 * visible, each control not covered; it builds them and stacks each under its nearest built
 * sibling above. All views are kept in views_; MakeTabStrip remembers the tab strip's view, so
 * that a tab the user picks moves the focus to the front panel's value field.
 */
#include "win32/ViewBuilder.h"

#include <algorithm>

#include "win32/BasicViews.h"
#include "win32/EditView.h"
#include "win32/LinkButtonView.h"
#include "win32/ListViews.h"
#include "win32/TabView.h"
#include "widgets/ElSimpleControls.h"
#include "widgets/ViewTree.h"
#include "widgets/WindowRules.h"

namespace kv {

namespace {
// Result rows as a screen reader should meet them: the field is named by
// its unit, so the unit label beside it is only its visible caption.
void TieLabelsToFields(const ElForm& main) {
  // Only labels inside group boxes lying directly on the form are looked at; a label becomes a
  // caption when FieldCaptionedBy finds a field for it.
  for (ElControl* panel : main.Children()) {
    if (dynamic_cast<ElGroupBox*>(panel) == nullptr) continue;
    for (ElControl* control : panel->Children()) {
      auto* label = dynamic_cast<ElLabel*>(control);
      auto* view = label != nullptr ? dynamic_cast<ViewBase*>(label->View()) : nullptr;
      if (view != nullptr && FieldCaptionedBy(*label) != nullptr) view->SetFieldCaption();
    }
  }
}

}  // namespace

HWND MainViews::MakeTabStrip(ElTabControl& m, HWND parent) {
  HWND window = KeptViews::MakeTabStrip(m, parent);
  // The base class has just pushed the tab strip's view onto views_, so it is the last one.
  tabs_ = static_cast<TabView*>(views_.back().get());
  tabs_->afterUserSelect = [this] { FocusFrontValueField(*main_->Form()); };
  return window;
}

MainViews::MainViews(ElForm* main) {
  main_ = BuildWindow(main, nullptr, true);
  main_->afterDpiChange = [this] { Rescale(); };
  // Made only when the start has put the panels of the first tab on top.
  main_->beforeShow = [this] { BuildWaiting(); };
  // Owned windows wait too, until they are visible.
  for (ElForm* owned : main->OwnedWindows()) later_.Wait(owned);
  BuildWaiting();
}

MainViews::~MainViews() {
  if (main_->Handle() != nullptr) DestroyWindow(main_->Handle());  // and every window it owns
  DropViews();  // controls before their windows
}

void MainViews::Rescale() {
  for (const auto& view : views_) view->Redraw();
  // Menu bars are rebuilt after every view has redrawn, so the window measures their items again
  // after the change.
  for (const auto& view : views_)
    if (auto* form = dynamic_cast<FormView*>(view.get()); form != nullptr && form->MenuBar() != nullptr)
      form->MenuBar()->Rebuild();
}

FormView* MainViews::ViewOf(const ElForm* form) const {
  for (const auto& view : views_)
    if (view->Model() == form) return static_cast<FormView*>(view.get());
  return nullptr;
}

void MainViews::BuildWaiting() {
  // A call that comes while views are being built returns at once, so later_ is not taken from
  // twice at the same time.
  if (building_) return;
  building_ = true;
  bool built = false;
  const bool mainShown = main_->Form()->visible;
  const std::vector<ElControl*> ready = later_.Take([mainShown](const ElControl& c) {
    if (auto* owned = dynamic_cast<const ElForm*>(&c)) return owned->visible;
    return mainShown && !c.IsCovered();
  });
  for (ElControl* control : ready) {
    if (auto* owned = dynamic_cast<ElForm*>(control)) {
      BuildOwnedWindow(owned);
      continue;
    }
    HWND window = MakeViews<HWND>(*control, main_->Handle(), *this);
    if (window == nullptr) continue;
    // Siblings run from the bottom of the z-order to the top, so the first one with a window after
    // this control is the nearest above; placing the new window after it puts it just below. With
    // none above built, it stays on top, where Create put it.
    const std::vector<ElControl*>& siblings = control->Parent()->Children();
    for (auto above = std::find(siblings.begin(), siblings.end(), control) + 1;
         above != siblings.end(); ++above)
      if (HWND next = ViewBase::HandleOf(*above)) {
        // Placed after `next` in the z-order: just below it.
        SetWindowPos(window, next, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        break;
      }
    built = true;
  }
  building_ = false;
  // When nothing was built, visibility and captions stay as they were.
  if (!built) return;
  ViewBase::HideCovered(*main_->Form());
  TieLabelsToFields(*main_->Form());
}

void MainViews::BuildOwnedWindow(ElForm* form) {
  // An owned window is made with all its controls at once, with no waiting.
  FormView* window = BuildWindow(form, main_->Handle(), false);
  window->afterDpiChange = [this] { Rescale(); };
  window->ShowFirstTime();
}

FormView* MainViews::BuildWindow(ElForm* form, HWND owner, bool controlsLater) {
  auto window = std::make_unique<FormView>(form, owner);
  FormView* built = window.get();
  views_.push_back(std::move(window));
  for (ElControl* child : form->Children()) {
    if (auto* menu = dynamic_cast<ElMenuBar*>(child)) {
      built->SetMenuBar(std::make_unique<MenuBarView>(menu, built->Handle()));
      continue;
    }
    if (controlsLater) {
      later_.Wait(child);
      continue;
    }
    MakeViews<HWND>(*child, built->Handle(), *this);
  }
  return built;
}

}  // namespace kv
