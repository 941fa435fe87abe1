// The rules of a window that every front end follows alike, worked out on
// the control tree and its bounds: the order Tab reads the controls in, the
// calculator's keys, the tab-switching keys, the label that only captions
// a field, which panels wait for their views and the field that takes the
// focus. A front end asks these;
// it draws the answer and turns raw keys into the calls below.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "widgets/ElControl.h"

namespace kv {

class ElButton;
class ElEdit;
class ElForm;
class ElLabel;
class ElTabControl;

// Controls whose tops differ by less than this stand in one row (the
// calculator's "." lies a pixel lower than its neighbours).
constexpr int kRowTolerance = 4;

// `controls` in reading order: top to bottom, each row left to right.
std::vector<ElControl*> ByRows(std::vector<ElControl*> controls);

// The children of a window in reading order: its panels column by column
// (the input panel, the left results, the right results or the
// calculator), then its other controls (the link button), the tab strip
// last. The menu bar is left out.
std::vector<ElControl*> WindowReadingOrder(const ElControl& window);

// True for a kind of control the focus meets with Tab: a field, a list, a
// button, a multi-line text, a link button or a tab strip.
bool TakesTab(const ElControl& control);

// Which controls a Tab order holds.
enum class TabChain : uint8_t {
  Now,    // what Tab meets now: the panels not covered, the controls shown and enabled
  Whole,  // every control that may take Tab, for a toolkit that keeps one chain
          // and itself passes over what is hidden or disabled
};

// The controls Tab goes through on `window`: WindowReadingOrder, each
// panel's controls that take Tab by rows.
std::vector<ElControl*> TabOrder(const ElControl& window, TabChain chain = TabChain::Now);

// The index of the tab `by` steps from the chosen one of `tabs`, wrapping
// round (Ctrl+Tab is 1, Ctrl+Shift+Tab -1); -1 when there are no tabs.
int StepTab(const ElTabControl& tabs, int by);

// A key the calculator may take: a typed character, or a key without one.
enum class CalculatorKey : uint8_t { Character, Enter, Escape, Delete };

// The caption of the calculator button that `key` presses (`character`
// for CalculatorKey::Character): the digits, '.', '+', '-', '*', '/' and
// '=' their own, ',' the point, Enter "=", Escape and Delete "CE". Empty
// for any other key.
std::string_view CalculatorCaption(CalculatorKey key, char32_t character = 0);

// True for a calculator: a panel with a "=" button.
bool IsCalculatorPanel(const ElControl& panel);

// The calculator panel that holds `control` (or is it), or nullptr.
ElControl* CalculatorAround(ElControl* control);

// The enabled button of the calculator `panel` that `key` presses, or
// nullptr.
ElButton* CalculatorButton(const ElControl& panel, CalculatorKey key, char32_t character = 0);

// The read-only field that `label` only captions: one of its siblings in
// the same row named as the label's caption (a result field named by its
// unit beside the unit's label). A screen reader reads the field, not the
// label a second time. nullptr when the label captions none.
const ElEdit* FieldCaptionedBy(const ElLabel& label);

// True for a control of a main window that nobody sees yet (a panel of a
// tab not chosen): a front end may make its view the first time the model
// brings it up.
bool WaitsUntilShown(const ElControl& control);

// Puts the keyboard focus into the value field the user sees on `main`
// (ElForm::FrontValueField) through its view. False when there is none or
// it has no view yet.
bool FocusFrontValueField(const ElForm& main);

}  // namespace kv
