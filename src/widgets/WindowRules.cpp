/*
 * Orders a window's controls for reading and for the Tab key, finds a calculator panel and the
 * button a key presses, pairs a label with the result field it names, and decides which controls
 * wait to be shown. WindowReadingOrder sorts the window's children; TabOrder walks that order,
 * filters controls with Counts and IsCovered, and replaces each panel with its own tab-taking
 * children arranged by ByRows. For calculator keys, CalculatorAround climbs to the nearest panel,
 * IsCalculatorPanel looks for a "=" button, and CalculatorButton maps the key to a caption and
 * searches for an enabled button with it.
 */
#include "widgets/WindowRules.h"

#include <algorithm>
#include <utility>

#include "widgets/ElEdit.h"
#include "widgets/ElForm.h"
#include "widgets/ElListControl.h"
#include "widgets/ElSimpleControls.h"

namespace kv {

namespace {
bool IsPanel(const ElControl* control) {
  return dynamic_cast<const ElGroupBox*>(control) != nullptr;
}

// A clipped-away control never counts, because it has no view. The Whole chain also counts hidden
// and disabled controls, while Now needs a control to be both visible and enabled.
bool Counts(const ElControl& control, TabChain chain) {
  if (control.IsClippedAway()) return false;
  return chain == TabChain::Whole || (control.visible && control.enabled);
}

// Searches depth first through all descendants and returns the first enabled button with this
// caption in child order. The children of a disabled button are still searched.
ElButton* ButtonCaptioned(const ElControl& panel, std::string_view caption) {
  for (ElControl* child : panel.Children()) {
    if (auto* button = dynamic_cast<ElButton*>(child);
        button != nullptr && button->enabled && button->Caption() == caption)
      return button;
    if (ElButton* inner = ButtonCaptioned(*child, caption)) return inner;
  }
  return nullptr;
}

bool SameRow(const Bounds& a, const Bounds& b) {
  // Two controls share a row when their vertical spans overlap. Spans 10..30 and 25..35 overlap,
  // since 10 < 35 and 25 < 30; spans that only touch, such as 10..30 and 30..40, do not.
  return a.top < b.top + b.height && b.top < a.top + a.height;
}
}  // namespace

std::vector<ElControl*> ByRows(std::vector<ElControl*> controls) {
  std::stable_sort(controls.begin(), controls.end(),
                   [](ElControl* a, ElControl* b) { return a->bounds.top < b->bounds.top; });
  // Cut into rows, then each row left to right.
  auto rowStart = controls.begin();
  while (rowStart != controls.end()) {
    const int top = (*rowStart)->bounds.top;
    auto rowEnd = std::find_if(rowStart, controls.end(), [top](ElControl* c) {
      // Each row is measured from its first top, not from its neighbour. With a tolerance of 5,
      // tops 10, 12 and 40 give the rows {10, 12} and {40}, and tops 10, 14 and 18 give {10, 14}
      // and {18}.
      return c->bounds.top - top >= kRowTolerance;
    });
    std::stable_sort(rowStart, rowEnd,
                     [](ElControl* a, ElControl* b) { return a->bounds.left < b->bounds.left; });
    rowStart = rowEnd;
  }
  return controls;
}

std::vector<ElControl*> WindowReadingOrder(const ElControl& window) {
  std::vector<ElControl*> panels, others, strips;
  for (ElControl* child : window.Children()) {
    // The menu bar is left out of the reading order entirely.
    if (dynamic_cast<ElMenuBar*>(child) != nullptr) continue;
    if (IsPanel(child)) {
      panels.push_back(child);
    } else if (dynamic_cast<ElTabControl*>(child) != nullptr) {
      strips.push_back(child);
    } else {
      others.push_back(child);
    }
  }
  // Panels are ordered by column: left first, then top, unlike ByRows. Other controls follow in
  // child order, and tab strips come last.
  std::stable_sort(panels.begin(), panels.end(), [](ElControl* a, ElControl* b) {
    return std::pair(a->bounds.left, a->bounds.top) < std::pair(b->bounds.left, b->bounds.top);
  });
  panels.insert(panels.end(), others.begin(), others.end());
  panels.insert(panels.end(), strips.begin(), strips.end());
  return panels;
}

bool TakesTab(const ElControl& control) {
  return dynamic_cast<const ElEdit*>(&control) != nullptr ||
         dynamic_cast<const ElListControl*>(&control) != nullptr ||
         dynamic_cast<const ElButton*>(&control) != nullptr ||
         dynamic_cast<const ElMemo*>(&control) != nullptr ||
         dynamic_cast<const ElLinkButton*>(&control) != nullptr ||
         dynamic_cast<const ElTabControl*>(&control) != nullptr;
}

std::vector<ElControl*> TabOrder(const ElControl& window, TabChain chain) {
  std::vector<ElControl*> order;
  for (ElControl* child : WindowReadingOrder(window)) {
    if (!Counts(*child, chain)) continue;
    // A control or panel wholly under others (the link button under the
    // panel standing in its place) is not met now.
    if (!IsPanel(child)) {
      // A control outside any panel joins the order only if it is of a kind that takes Tab.
      if (TakesTab(*child) && !(chain == TabChain::Now && child->IsCovered()))
        order.push_back(child);
      continue;
    }
    // In the Now chain, a covered panel is skipped together with all its controls; the Whole chain
    // keeps it.
    if (chain == TabChain::Now && child->IsCovered()) continue;
    std::vector<ElControl*> inside;
    // Only the panel's direct children are gathered, and only those that take Tab and count in
    // this chain.
    for (ElControl* control : child->Children())
      if (TakesTab(*control) && Counts(*control, chain)) inside.push_back(control);
    inside = ByRows(std::move(inside));
    order.insert(order.end(), inside.begin(), inside.end());
  }
  return order;
}

int StepTab(const ElTabControl& tabs, int by) {
  const int count = static_cast<int>(tabs.Tabs().size());
  // With no tabs there is nothing to step to, so the result is -1.
  if (count == 0) return -1;
  // The second modulo keeps negative steps in range. With Selected 0, by -1 and count 3: -1 % 3 is
  // -1, plus 3 is 2, and 2 % 3 is 2, which is the last tab.
  return ((tabs.Selected() + by) % count + count) % count;
}

std::string_view CalculatorCaption(CalculatorKey key, char32_t character) {
  switch (key) {
    case CalculatorKey::Enter: return "=";
    case CalculatorKey::Escape:
    case CalculatorKey::Delete: return "CE";
    case CalculatorKey::Character: break;
  }
  static constexpr std::string_view kOwn = "0123456789.+-*/=";
  // A character at or above 0x80 never matches. Any other character is first mapped by
  // AsNumberChar and then looked up; the returned one-character view points into the static
  // string, so it stays valid.
  const size_t at =
      character < 0x80 ? kOwn.find(AsNumberChar(static_cast<char>(character))) : kOwn.npos;
  // An empty caption means the key presses no button, and CalculatorButton checks for that.
  return at == kOwn.npos ? std::string_view() : kOwn.substr(at, 1);
}

// A panel is a calculator when any button at any depth inside it is captioned "=".
bool IsCalculatorPanel(const ElControl& panel) {
  if (!IsPanel(&panel)) return false;
  struct Finder {
    static bool HasEquals(const ElControl& control) {
      for (ElControl* child : control.Children()) {
        auto* button = dynamic_cast<ElButton*>(child);
        if (button != nullptr && button->Caption() == "=") return true;
        if (HasEquals(*child)) return true;
      }
      return false;
    }
  };
  return Finder::HasEquals(panel);
}

ElControl* CalculatorAround(ElControl* control) {
  for (ElControl* at = control; at != nullptr; at = at->Parent())
    if (IsPanel(at)) return IsCalculatorPanel(*at) ? at : nullptr;
  return nullptr;
}

ElButton* CalculatorButton(const ElControl& panel, CalculatorKey key, char32_t character) {
  const std::string_view caption = CalculatorCaption(key, character);
  return caption.empty() ? nullptr : ButtonCaptioned(panel, caption);
}

const ElEdit* FieldCaptionedBy(const ElLabel& label) {
  if (label.Parent() == nullptr) return nullptr;
  for (ElControl* other : label.Parent()->Children()) {
    auto* field = dynamic_cast<const ElEdit*>(other);
    // The first sibling in child order wins. It must be a read-only field whose accessible name
    // equals the label's caption and whose bounds share a row with the label.
    if (field != nullptr && field->ReadOnly && field->accessibleName == label.Caption() &&
        SameRow(label.bounds, field->bounds))
      return field;
  }
  return nullptr;
}

bool WaitsUntilShown(const ElControl& control) {
  auto* form = dynamic_cast<const ElForm*>(control.Parent());
  // Only covered controls placed directly on the main form wait. Controls on other forms, and
  // uncovered controls, get their views at once.
  return form != nullptr && form->IsMain() && control.IsCovered();
}

bool FocusFrontValueField(const ElForm& main) {
  ElEdit* field = main.FrontValueField();
  // The result is false when there is no front value field, when it has no view, or when its view
  // does not take the focus.
  return field != nullptr && field->View() != nullptr && field->View()->TakeFocus();
}

}  // namespace kv
