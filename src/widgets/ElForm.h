// ElForm: a top-level window. The main window (no owner) ends the program
// when closed; an owned window (help, licence) only
// hides when closed. Every form adds its start routine to the start-up list
// when it is built.
#pragma once

#include <string>
#include <vector>

#include "widgets/ElControl.h"

namespace kv {

class ElEdit;

// Geometry of the nominal Windows frame around client areas. The owned
// windows' stored text-field sizes (428 × 231 in 436 × 265, 494 × 348 in
// 502 × 382) show the frame the layout was made with: 4 px sides and bottom
// and 30 px above for a sizing frame; a fixed frame is one pixel thinner.
struct FrameMetrics {
  int side;     // left, right and bottom
  int caption;  // from the outer top to the client top
};
constexpr FrameMetrics SizingFrame{4, 30};
constexpr FrameMetrics FixedFrame{3, 29};

class ElForm : public ElControl {
 public:
  // `owner`: the window that owns this one, or nullptr for the main window.
  // A form is top-level: it is nobody's child control. Built hidden.
  explicit ElForm(ElControl* owner);
  ~ElForm() override;

  // Action: any value but Integer 0 remembers the active window, shows this
  // one and activates it (again, if it was shown already); Integer 0 hides
  // it and re-activates the remembered window.
  void doShow(TData& data, uint16_t index);

  // Main window start, first step: applies Visible to the application. The
  // shell then switches dispatch on and runs the start-up list.
  void ApplyApplicationVisible();
  // The user closes the window. Main: owned windows hide, onClose,
  // DisableDispatch, `closed` set (the front end ends its loop). Owned:
  // hides; if it was active, the remembered window (or, when that is hidden
  // by now, the owner) is activated.
  void UserClose();
  // The user activated this window (clicked into it, Alt+Tab).
  void UserActivate();
  // The user pressed Escape in this window and no control of it took the
  // key. An owned window closes as by its close box (UserClose) and true
  // is returned; the main window ignores it (false): Escape never ends the
  // program.
  bool UserEscape();

  // The value field the user types into on the panel in front: the shown,
  // editable number field of the topmost child that has one; nullptr when
  // no child has one.
  ElEdit* FrontValueField() const;

  bool IsMain() const { return owner_ == nullptr; }
  // The frame a window front end draws around the client area, which the
  // bounds include.
  FrameMetrics Frame() const { return Sizable ? SizingFrame : FixedFrame; }
  ElForm* Owner() const { return owner_; }
  const std::vector<ElForm*>& OwnedWindows() const { return owned_; }
  bool IsActive() const { return ActiveWindow() == this; }
  // Counts activations, so a view sees a request to come to the front even
  // when the window was active already.
  int ActivationCount() const { return activations_; }
  // True once the main window's Visible setting was applied at start (the
  // task-bar button exists).
  bool ApplicationVisible() const { return applicationVisible_; }
  // The resource name of the icon to draw: Icon, or the owner's when the
  // program has no resource of that name.
  std::string EffectiveIcon() const;

  // The active window of the program, or nullptr.
  static ElForm* ActiveWindow();
  // Every window alive, in order of creation.
  static const std::vector<ElForm*>& Windows();

  // The caption, drawn anew.
  void SetCaption(std::string_view caption);

  std::string Caption;         // Windows-1251
  std::string Icon = "ICON0";  // resource name
  bool MinimizeBox = true;
  bool MaximizeBox = true;
  bool Sizable = true;
  bool VisibleAtStart = true;
  bool closed = false;  // main window only: the program should end

  Link onCreate;  // event: once, from the start-up list
  Link onClose;   // event: NULL when the main window closes

 private:
  static void StartRoutine(void* form);
  void Show();
  void Hide();
  void Activate();
  void ActivateRemembered();

  ElForm* owner_;
  std::vector<ElForm*> owned_;
  ElForm* remembered_ = nullptr;  // active when this one was shown
  int activations_ = 0;
  bool applicationVisible_ = false;
};

}  // namespace kv
