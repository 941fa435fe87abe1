// Edit fields: the number-mode check, undo to the last accepted text, and
// what a read of Value yields.
#include "widgets/ElEdit.h"

#include <algorithm>
#include <cmath>

namespace kv {

namespace {

std::string Lowered(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// accepted := sign? mantissa blank* ( end | "e" blank* sign? blank* digit+ end )
bool IsAcceptedNumber(std::string_view s) {
  size_t i = 0, n = s.size();
  auto digits = [&] {
    size_t start = i;
    while (i < n && IsDigit(s[i])) ++i;
    return i - start;
  };
  auto blanks = [&] {
    while (i < n && IsBlank(s[i])) ++i;
  };
  if (i < n && (s[i] == '+' || s[i] == '-')) ++i;
  size_t mantissa = digits();
  if (i < n && s[i] == '.') {
    ++i;
    mantissa += digits();
  }
  if (mantissa == 0) return false;
  blanks();
  if (i == n) return true;
  if (s[i] != 'e') return false;
  ++i;
  blanks();
  if (i < n && (s[i] == '+' || s[i] == '-')) ++i;
  blanks();
  return digits() > 0 && i == n;
}

bool IsPastedSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The value a check sees: the text, or the text with "0" appended.
bool IsFiniteValue(std::string_view lowered, NumberTextKind kind) {
  if (kind == NumberTextKind::Refused) return true;
  std::string text(lowered);
  if (kind == NumberTextKind::AcceptedWithZero) text += '0';
  return std::isfinite(TextToReal(text));
}

}  // namespace

NumberTextKind ClassifyNumberText(std::string_view text) {
  std::string lowered = Lowered(text);
  if (IsAcceptedNumber(lowered)) return NumberTextKind::Accepted;
  if (IsAcceptedNumber(lowered + "0")) return NumberTextKind::AcceptedWithZero;
  return NumberTextKind::Refused;
}

void ElEdit::SetText(std::string_view initial) {
  text_ = initial;
  caret_ = static_cast<int>(text_.size());
  Changed();
}

NumberTextKind ElEdit::Check() {
  NumberTextKind kind = ClassifyNumberText(text_);
  // A number beyond the range would show INF in every row and be saved so.
  if (!IsFiniteValue(Lowered(text_), kind)) kind = NumberTextKind::Refused;
  if (kind == NumberTextKind::Accepted) {
    rememberedText_ = text_;
    rememberedCaret_ = caret_;
  } else if (kind == NumberTextKind::Refused) {
    text_ = rememberedText_;
    caret_ = rememberedCaret_;
  }
  return kind;
}

void ElEdit::SignalChange() {
  if (!NumberMode) {
    EmitText(onChange, text_);
    return;
  }
  EmitReal(onChange, TextToReal(Lowered(text_)));
}

void ElEdit::doText(TData& data, uint16_t) {
  text_ = AsText(data);
  caret_ = static_cast<int>(text_.size());
  bool signal = !NumberMode || Check() == NumberTextKind::Accepted;
  Changed();
  if (signal) SignalChange();
}

void ElEdit::Value(TData& data, uint16_t) {
  if (!NumberMode) {
    MakeText(data, text_);
    return;
  }
  switch (Check()) {
    case NumberTextKind::Accepted:
      MakeReal(data, TextToReal(Lowered(text_)));
      break;
    case NumberTextKind::AcceptedWithZero:
      MakeReal(data, TextToReal(Lowered(text_) + "0"));
      break;
    case NumberTextKind::Refused:
      Changed();  // the text was put back
      MakeNull(data);
      break;
  }
}

void ElEdit::UserEdit(std::string text, int caret) {
  if (ReadOnly) return;
  if (NumberMode) std::replace(text.begin(), text.end(), ',', '.');
  text_ = std::move(text);
  caret_ = caret;
  bool signal = !NumberMode || Check() == NumberTextKind::Accepted;
  Changed();
  if (signal) SignalChange();
}

void ElEdit::UserPaste(std::string_view pasted, int start, int length) {
  if (ReadOnly) return;
  if (NumberMode) {
    while (!pasted.empty() && IsPastedSpace(pasted.front())) pasted.remove_prefix(1);
    while (!pasted.empty() && IsPastedSpace(pasted.back())) pasted.remove_suffix(1);
  }
  const size_t size = text_.size();
  const size_t from = std::min(static_cast<size_t>(std::max(start, 0)), size);
  const size_t count = std::min(static_cast<size_t>(std::max(length, 0)), size - from);
  if (pasted.empty() && count == 0) return;  // nothing changes
  std::string text = text_.substr(0, from);
  text += pasted;
  text += text_.substr(from + count);
  UserEdit(std::move(text), static_cast<int>(from + pasted.size()));
}

TextSpan ElEdit::DoubleClickSpan(int position) const {
  const int size = static_cast<int>(text_.size());
  if (size == 0) return {};
  if (ClassifyNumberText(text_) != NumberTextKind::Refused) return {0, size};
  // The run of blanks or of non-blanks that holds the character at the
  // position (the one before it at the end of the text).
  const int at = std::clamp(position, 0, size - 1);
  const bool blank = IsBlank(text_[at]);
  int start = at, end = at + 1;
  while (start > 0 && IsBlank(text_[start - 1]) == blank) --start;
  while (end < size && IsBlank(text_[end]) == blank) ++end;
  return {start, end - start};
}

std::string ElEdit::CopiedText(int start, int length) const {
  const size_t size = text_.size();
  const size_t from = std::min(static_cast<size_t>(std::max(start, 0)), size);
  const size_t count = std::min(static_cast<size_t>(std::max(length, 0)), size - from);
  if (count == 0) return ReadOnly ? text_ : std::string();
  return text_.substr(from, count);
}

std::string ElEdit::ToolTipShown(bool textCut) const { return textCut ? text_ : toolTip; }

}  // namespace kv
