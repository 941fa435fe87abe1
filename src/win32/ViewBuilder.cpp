#include "win32/ViewBuilder.h"

#include <algorithm>
#include <cassert>

#include "win32/BasicViews.h"
#include "win32/EditView.h"
#include "win32/LinkButtonView.h"
#include "win32/ListViews.h"
#include "win32/TabView.h"
#include "widgets/ElSimpleControls.h"

namespace kv {

namespace {
// The view of `control` if its model is one of `View`'s, else nullptr.
template <class View, class Model>
std::unique_ptr<ViewBase> ViewIf(ElControl* control, HWND parent) {
  auto* model = dynamic_cast<Model*>(control);
  return model != nullptr ? std::make_unique<View>(model, parent) : nullptr;
}

std::unique_ptr<ViewBase> MakeView(ElControl* control, HWND parent) {
  using Make = std::unique_ptr<ViewBase> (*)(ElControl*, HWND);
  static constexpr Make kinds[] = {
      ViewIf<EditView, ElEdit>,           ViewIf<LabelView, ElLabel>,
      ViewIf<GroupBoxView, ElGroupBox>,   ViewIf<ComboView, ElComboBox>,
      ViewIf<ListBoxView, ElListBox>,     ViewIf<ButtonView, ElButton>,
      ViewIf<LinkButtonView, ElLinkButton>, ViewIf<MemoView, ElMemo>,
      ViewIf<TabView, ElTabControl>,
  };
  for (Make make : kinds)
    if (std::unique_ptr<ViewBase> view = make(control, parent)) return view;
  return nullptr;
}

bool SameRow(const Bounds& a, const Bounds& b) {
  return a.top < b.top + b.height && b.top < a.top + a.height;
}

// Result rows as a screen reader should meet them: the field is named by
// its unit, so the unit label beside it is only its visible caption.
void TieLabelsToFields(const ElForm& main) {
  for (ElControl* panel : main.Children()) {
    if (dynamic_cast<ElGroupBox*>(panel) == nullptr) continue;
    for (ElControl* control : panel->Children()) {
      auto* label = dynamic_cast<ElLabel*>(control);
      auto* view = label != nullptr ? dynamic_cast<ViewBase*>(label->View()) : nullptr;
      if (view == nullptr) continue;
      for (ElControl* other : panel->Children()) {
        auto* field = dynamic_cast<ElEdit*>(other);
        if (field != nullptr && field->ReadOnly && field->accessibleName == label->Caption() &&
            SameRow(field->bounds, label->bounds)) {
          view->SetFieldCaption();
          break;
        }
      }
    }
  }
}

}  // namespace

MainViews::Later::Later(ElControl* model, MainViews* views) : model_(model), views_(views) {
  model->SetView(this);
}

MainViews::Later::~Later() {
  if (model_->View() == this) model_->SetView(nullptr);
}

MainViews::MainViews(ElForm* main) {
  main_ = BuildWindow(main, nullptr, true);
  main_->afterDpiChange = [this] { Rescale(); };
  // Made only when the start has put the panels of the first tab on top.
  main_->beforeShow = [this] { BuildWaiting(); };
  for (ElForm* owned : main->OwnedWindows()) later_.push_back(std::make_unique<Later>(owned, this));
  BuildWaiting();
}

MainViews::~MainViews() {
  if (main_->Handle() != nullptr) DestroyWindow(main_->Handle());  // and every window it owns
  while (!views_.empty()) views_.pop_back();  // controls before their windows
  later_.clear();
}

void MainViews::Rescale() {
  for (const auto& view : views_) view->Redraw();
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
  if (building_) return;
  building_ = true;
  bool built = false;
  for (auto it = later_.begin(); it != later_.end();) {
    ElControl* panel = (*it)->Model();
    if (auto* owned = dynamic_cast<ElForm*>(panel)) {
      if (!owned->visible) {
        ++it;
        continue;
      }
      it = later_.erase(it);
      BuildOwnedWindow(owned);
      continue;
    }
    if (!main_->Form()->visible || panel->IsCovered()) {
      ++it;
      continue;
    }
    panel->SetView(nullptr);
    const size_t first = views_.size();
    BuildControl(panel, main_->Handle());
    if (views_.size() > first) {
      HWND window = views_[first]->Handle();
      const std::vector<ElControl*>& siblings = panel->Parent()->Children();
      for (auto above = std::find(siblings.begin(), siblings.end(), panel) + 1;
           above != siblings.end(); ++above)
        if (HWND next = ViewBase::HandleOf(*above)) {
          // Placed after `next` in the z-order: just below it.
          SetWindowPos(window, next, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
          break;
        }
      built = true;
    }
    it = later_.erase(it);
  }
  building_ = false;
  if (!built) return;
  ViewBase::HideCovered(*main_->Form());
  TieLabelsToFields(*main_->Form());
}

void MainViews::BuildOwnedWindow(ElForm* form) {
  form->SetView(nullptr);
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
      later_.push_back(std::make_unique<Later>(child, this));
      continue;
    }
    BuildControl(child, built->Handle());
  }
  return built;
}

void MainViews::BuildControl(ElControl* control, HWND parent) {
  // A value store placed outside its frame is never seen: it needs no
  // window, and making none keeps the start quick.
  if (control->IsClippedAway()) return;
  std::unique_ptr<ViewBase> view = MakeView(control, parent);
  assert(view != nullptr && "a windowed element without a view");
  if (view == nullptr) return;
  if (auto* tabs = dynamic_cast<TabView*>(view.get())) {
    tabs_ = tabs;
    tabs_->afterUserSelect = [this] { FocusFrontValueField(*main_); };
  }
  HWND window = view->Handle();
  views_.push_back(std::move(view));
  for (ElControl* child : control->Children()) BuildControl(child, window);
}

bool FocusFrontValueField(const FormView& main) {
  ElEdit* field = main.Form()->FrontValueField();
  HWND window = field != nullptr ? ViewBase::HandleOf(field) : nullptr;
  if (window == nullptr) return false;
  SetFocus(window);
  return true;
}

}  // namespace kv
