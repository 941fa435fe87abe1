// ElEdit: a one-line edit field, in text mode or in number mode. In number
// mode the field keeps its text a number or the beginning of one:
//
//   accepted   := sign? mantissa blank* ( end | "e" blank* sign? blank* digit+ end )
//   sign       := "+" | "-"
//   mantissa   := digit* ( "." digit* )?     with at least one digit in all
//   blank      := " " | "\t"
//
// checked on the text with ASCII capitals made small. A text that is not
// accepted but would be with "0" appended (empty, a lone sign or point,
// "1e", "1e-") is left standing; any other text, and a text whose value
// lies beyond the range of a double (1e400), is undone to the last accepted
// text and caret.
//
// What the user types or pastes into a number-mode field is helped before
// the check, the same in every front end: a decimal comma means the point,
// a pasted text is taken as people write numbers (NumberAsWritten), and
// typing takes the blanks of digit groups as a paste does («1 234,5» typed
// key by key is 1234.5).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "widgets/ElControl.h"

namespace kv {

// A stretch of a field's text, in bytes.
struct TextSpan {
  int start = 0;
  int length = 0;
  bool operator==(const TextSpan&) const = default;
};

enum class NumberTextKind : uint8_t {
  Accepted,          // a number
  AcceptedWithZero,  // becomes a number with "0" appended
  Refused,           // neither
};

// Classifies `text` (capitals are made small first).
NumberTextKind ClassifyNumberText(std::string_view text);

// True when a number field takes `text` (Windows-1251) whole as a number:
// Accepted by ClassifyNumberText, with a finite value.
bool IsWholeNumberText(std::string_view text);

// Wherever a number is typed or given, a decimal comma is the point: in a
// number field and on the calculator's keys.
constexpr char AsNumberChar(char c) { return c == ',' ? '.' : c; }

// A number as people write it (UTF-8) in the characters of the field's
// grammar: the blanks, no-break spaces and narrow no-break spaces between
// two digits (digit groups, «1 234,5») and around the text (with tabs and
// line ends) go, a zero-width space goes anywhere, the minus sign U+2212 is
// "-" and full-width digits are digits. Anything else stays as it is.
std::string NumberAsWritten(std::string_view utf8);

// What a number field holds for `utf8` given to it whole on a command
// line: NumberAsWritten, in Windows-1251, a decimal comma as the point, as
// the field takes a key. nullopt when a character is
// left that Windows-1251 lacks.
std::optional<std::string> NumberFieldText(std::string_view utf8);

class ElEdit : public ElControl {
 public:
  explicit ElEdit(ElControl* parent) : ElControl(parent) {}

  // The initial text. It is not checked and signals nothing (the field's
  // own first change notification is ignored), so the remembered text
  // stays empty until the first accepted check.
  void SetText(std::string_view initial);
  const std::string& Text() const { return text_; }
  int Caret() const { return caret_; }

  // Action: the text becomes AsText of the value and the caret goes to its
  // end. In number mode the text is checked: accepted signals onChange with
  // the Real; refused is undone silently. Text mode signals onChange with
  // the String: every text is a valid value there.
  void doText(TData& data, uint16_t index);
  // Value: text mode gives the String. Number mode checks the text: the
  // Real of the text (accepted), of the text with "0" appended (accepted
  // with zero), or NULL (refused, after the text was undone).
  void Value(TData& data, uint16_t index);

  // The user changed the text to `text` with the caret at `caret` (bytes).
  // Ignored when ReadOnly. Text mode: onChange with the String. Number
  // mode: accepted remembers and signals onChange with the Real; accepted
  // with zero stands silently, except that an empty text is remembered and
  // signals onChange with NULL; refused puts back silently the text and
  // caret that stood before the edit when that was the beginning of a
  // number (a lone sign or point, «1e»: the keystroke is ignored, so «--»
  // stays «-»), otherwise the remembered ones.
  // In number mode the text is taken first as typed numbers are: every ','
  // is '.', a no-break space (0xA0) is a blank, and the blanks between two
  // digits go, the caret moving back with them («1 2» is «12»).
  void UserEdit(std::string text, int caret);
  // The same with `utf8` as the view holds it (the caret counted in
  // characters): number mode takes a narrow no-break space (U+202F) as a
  // blank. A text with another character Windows-1251 lacks changes
  // nothing.
  void UserEditUtf8(std::string_view utf8, int caret);
  // The user pasted `pasted` over the `length` bytes from `start` (a
  // selection, or none at the caret). Number mode drops the blanks, tabs
  // and line ends around the pasted text; then as UserEdit with the caret
  // after the pasted text. Pasting nothing over no selection changes nothing.
  void UserPaste(std::string_view pasted, int start, int length);
  // The same with `pasted` as the clipboard gives it, UTF-8: number mode
  // takes it as NumberAsWritten first. A text with a character Windows-1251
  // lacks changes nothing.
  void UserPasteUtf8(std::string_view pasted, int start, int length);

  // What the user's copying and reading of the field gets, the same in
  // every front end. A double click at byte `position` selects the whole
  // number (a text that is a number or the beginning of one, sign, point
  // and exponent included); in any other text the run of non-blank
  // characters there.
  TextSpan DoubleClickSpan(int position) const;
  // What Copy puts on the clipboard with the `length` bytes from `start`
  // selected: the selection; a read-only field with nothing selected gives
  // its whole text. Empty: nothing to copy.
  std::string CopiedText(int start, int length) const;
  // The tip the field shows: when the view finds its text wider than the
  // field (`textCut`), the whole text; otherwise the control's own tip.
  std::string ToolTipShown(bool textCut) const;
  // Whether the view marks a text wider than the field with an ellipsis at
  // each end where it runs out of sight. A field being edited (editable,
  // with the keyboard focus: `focused`) never does: it shows its text
  // scrolled to the caret, so the digits by the caret are always in sight.
  bool MarksCut(bool focused) const { return ReadOnly || !focused; }

  bool NumberMode = false;  // clear: text mode
  bool ReadOnly = false;
  TextAlignKind Alignment = TextAlignKind::Left;
  Link onChange;  // event: Real (number mode; NULL once emptied) or String (text mode)

 private:
  // Checks the current text as after a change; true when accepted.
  NumberTextKind Check();
  void SignalChange();

  std::string text_;
  int caret_ = 0;
  std::string rememberedText_;  // last accepted text, as shown
  int rememberedCaret_ = 0;
};

}  // namespace kv
