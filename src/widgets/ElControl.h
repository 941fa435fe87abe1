// ElControl: the state every windowed element shares (place, look, z-order
// among its siblings, visibility, accessible name) and the hook through
// which a front end's view learns that the state changed. No windowing
// code here: a front end draws this state and calls the user entry points.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/Core.h"
#include "runtime/Scheme.h"

namespace kv {

// Colours are 0x00BBGGRR; 0xFF0000nn names the system colour with index nn.
constexpr uint32_t SystemColor(uint32_t index) { return 0xFF000000u | index; }
constexpr uint32_t ColorWindow = SystemColor(5);
constexpr uint32_t ColorButtonFace = SystemColor(15);

// The colour as 0xRRGGBB: a system colour as Windows XP draws it by default.
uint32_t RgbOf(uint32_t color);

struct Font {
  std::string name = "MS Sans Serif";  // Windows face name; the view maps it
  int points = 8;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  uint32_t color = 0x000000;  // 0x00BBGGRR
  int charset = 0;            // 204: Cyrillic
  bool operator==(const Font&) const = default;
  // The height in pixels at 96 dots per inch; 8 points when none are set.
  int Pixels() const { return ((points > 0 ? points : 8) * 96 + 36) / 72; }
};

struct Bounds {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  bool operator==(const Bounds&) const = default;
};

enum class BorderKind : uint8_t { None, Single, Sunken };
enum class AlignKind : uint8_t { None, Client };  // Client: fills the parent
enum class TextAlignKind : uint8_t { Left, Right, Center };  // text in a control

// A text wider than the room its control has for it is cut, the same in
// every front end: it shows its longest beginning that fits with an
// ellipsis ("\x85", Windows-1251) after it, so a number keeps its first
// digits and is never taken for a smaller one; the control's tip then
// gives the whole text (ToolTipShown of the control). `width` measures a
// text (Windows-1251) in pixels as the view draws it; `room` is in pixels.
// A text that fits comes back whole; with no room for even the ellipsis,
// the ellipsis alone.
std::string CutToFit(std::string_view text, int room,
                     const std::function<int(std::string_view)>& width);
constexpr std::string_view kEllipsis = "\x85";

// Splits a text into lines at CR LF, CR or LF. A line break at the end
// starts no further line: "a\r\n" is one line, "a\r\n\r\n" two, "" none.
std::vector<std::string> SplitLines(std::string_view text);

class ElControl;

// Implemented by a front end: told after every change of a control's state
// that it should draw again. The model knows its view by its address, so a
// view is never copied.
class ControlView {
 public:
  ControlView() = default;
  virtual ~ControlView() = default;
  ControlView(const ControlView&) = delete;
  ControlView& operator=(const ControlView&) = delete;
  virtual void ModelChanged() = 0;
  // Puts the keyboard focus into the control; false when the view cannot.
  virtual bool TakeFocus() { return false; }
};

class ElControl : public Element {
 public:
  // Registers with `parent` (may be nullptr for a top-level window) and
  // goes on top of its siblings, as a control does when it is initialised.
  explicit ElControl(ElControl* parent);
  ~ElControl() override;
  ElControl(const ElControl&) = delete;
  ElControl& operator=(const ElControl&) = delete;

  void SetBounds(int left, int top, int width, int height);
  // Shows or hides the control (a row its screen has no unit for).
  void SetVisible(bool shown);
  void SetFont(std::string name, int points, bool bold, uint32_t color, int charset = 0);

  // Action point: raises the control above its siblings and shows it,
  // without moving, sizing or activating it.
  void doBringToFront(TData& data, uint16_t index);
  void BringToFront();

  ElControl* Parent() const { return parent_; }
  // Children from the bottom of the z-order to the top.
  const std::vector<ElControl*>& Children() const { return children_; }
  // True when this control and every parent up to a window are visible
  // and it lies inside its parent's client area (a control placed below
  // its frame's bottom is clipped away: it is a value store only).
  bool IsShown() const;
  // True for a control placed wholly outside its parent: a value store (a
  // factor list, a hidden factor field) that nobody ever sees. Front ends
  // make no view for it.
  bool IsClippedAway() const;
  // True for a visible control that lies wholly under the visible siblings
  // above it (one filling the parent covers all): the panels of the tabs
  // not chosen. A front end may put off making its view until it comes up.
  bool IsCovered() const;
  // True for a visible control inside its parent that is not covered: its
  // view is shown, every other view of a control inside a window hidden.
  bool IsInSight() const { return visible && !IsClippedAway() && !IsCovered(); }

  void SetView(ControlView* view) { view_ = view; }
  ControlView* View() const { return view_; }

  Bounds bounds;
  Font font;
  uint32_t color = ColorButtonFace;  // background
  BorderKind border = BorderKind::None;
  AlignKind align = AlignKind::None;
  bool visible = true;
  bool enabled = true;
  std::string toolTip;         // Windows-1251; empty: none
  std::string accessibleName;  // Windows-1251; what a screen reader says

  // Sets toolTip once the control is shown, and has the view show it.
  void SetToolTip(std::string_view tip);
  // Sets accessibleName, and has the view give it.
  void SetAccessibleName(std::string_view name);

 protected:
  // Tells the view, if any, to draw the new state.
  void Changed();

 private:
  ElControl* parent_;
  std::vector<ElControl*> children_;
  ControlView* view_ = nullptr;
};

}  // namespace kv
