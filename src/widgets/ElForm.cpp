// Top-level windows: start, show, hide, activation and close.
#include "widgets/ElForm.h"

#include <algorithm>

#include "runtime/ProcessState.h"
#include "runtime/Resources.h"
#include "widgets/ElEdit.h"

namespace kv {

namespace {

// Only an Integer 0 hides the form, the PendingMark bit of the kind being ignored; any other kind,
// or any other integer, shows it.
bool IsHideValue(const TData& data) {
  return (data.kind & ~PendingMark) == IntegerKind && data.integer == 0;
}

// The shown, editable number field among `control` and its children.
ElEdit* ValueFieldIn(ElControl* control) {
  // A control that is not shown has no shown field under it, so its whole subtree is skipped;
  // otherwise the control itself is tried before its children, bottom of the z-order first.
  if (!control->IsShown()) return nullptr;
  auto* edit = dynamic_cast<ElEdit*>(control);
  if (edit != nullptr && edit->NumberMode && !edit->ReadOnly) return edit;
  for (ElControl* child : control->Children())
    if (ElEdit* found = ValueFieldIn(child)) return found;
  return nullptr;
}
// Every window alive, in order of creation, and the program's active one.
std::vector<ElForm*> windows;
ElForm* activeWindow = nullptr;

// Between two schemes no window is active.
void ForgetActiveWindow() { activeWindow = nullptr; }
// Initialising this constant registers ForgetActiveWindow with RegisterReset during static
// initialisation.
const bool registered = RegisterReset(&ForgetActiveWindow);
}  // namespace

ElForm::ElForm(ElControl* owner)
    : ElControl(nullptr), owner_(dynamic_cast<ElForm*>(owner)) {
  visible = false;
  color = 0xFFFFFF;
  if (owner_ != nullptr) owner_->owned_.push_back(this);
  windows.push_back(this);  // so that a freed form is forgotten wherever remembered
  AddStartHook(&ElForm::StartRoutine, this);
}

ElForm::~ElForm() {
  // Owned forms that outlive this one lose their owner and so count as main windows by IsMain.
  for (ElForm* form : owned_) form->owner_ = nullptr;
  if (owner_ != nullptr) std::erase(owner_->owned_, this);
  std::erase(windows, this);
  for (ElForm* form : windows)
    if (form->remembered_ == this) form->remembered_ = nullptr;
  if (activeWindow == this) activeWindow = nullptr;
}

ElForm* ElForm::ActiveWindow() { return activeWindow; }

const std::vector<ElForm*>& ElForm::Windows() { return windows; }

std::string ElForm::EffectiveIcon() const {
  // Walks up the owner chain until a form's Icon names an existing resource; the topmost form
  // returns its Icon even when none exists.
  if (!FindResource(Icon).empty() || owner_ == nullptr) return Icon;
  return owner_->EffectiveIcon();
}

void ElForm::StartRoutine(void* object) {
  auto* form = static_cast<ElForm*>(object);
  EmitNull(form->onCreate);
  if (form->VisibleAtStart) form->Show();
}

void ElForm::ApplyApplicationVisible() { applicationVisible_ = VisibleAtStart; }

void ElForm::doShow(TData& data, uint16_t) {
  if (IsHideValue(data)) {
    ActivateRemembered();
    // ActivateRemembered must come before Hide, since Hide clears activeWindow and
    // ActivateRemembered hands on the activation only while this form is active.
    Hide();
    return;
  }
  // Showing the window that is already active keeps the earlier remembered window instead of
  // remembering itself.
  if (activeWindow != this) remembered_ = activeWindow;
  Show();
}

void ElForm::UserClose() {
  if (IsMain()) {
    // Iterates over a copy of owned_, so a change to the list during the nested closes cannot
    // disturb the loop.
    for (ElForm* form : std::vector<ElForm*>(owned_)) form->UserClose();
    EmitNull(onClose);
    DisableDispatch();
    closed = true;
    Hide();
    return;
  }
  for (ElForm* form : std::vector<ElForm*>(owned_)) form->UserClose();
  ActivateRemembered();
  Hide();
}

void ElForm::UserActivate() {
  if (visible) Activate();
}

bool ElForm::UserEscape() {
  if (IsMain() || !visible) return false;
  UserClose();
  return true;
}

void ElForm::ActivateRemembered() {
  // A remembered window that was hidden since cannot take the activation;
  // the owner takes it instead.
  ElForm* back = remembered_ != nullptr && remembered_->visible ? remembered_ : owner_;
  remembered_ = nullptr;
  // Hiding a window that is not active leaves the activation where it is.
  if (back != nullptr && back->visible && activeWindow == this) back->Activate();
}

void ElForm::SetCaption(std::string_view caption) {
  Caption = caption;
  Changed();
}

void ElForm::Show() {
  visible = true;
  Activate();
}

void ElForm::Hide() {
  visible = false;
  if (activeWindow == this) activeWindow = nullptr;
  Changed();
}

void ElForm::Activate() {
  activeWindow = this;
  ++activations_;
  Changed();
}

ElEdit* ElForm::FrontValueField() const {
  const std::vector<ElControl*>& children = Children();
  // Reverse order tries the topmost child first.
  for (auto it = children.rbegin(); it != children.rend(); ++it)
    if (ElEdit* field = ValueFieldIn(*it)) return field;
  return nullptr;
}

}  // namespace kv
