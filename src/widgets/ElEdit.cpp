// Edit fields: the number-mode check, undo to the last accepted text, and
// what a read of Value yields.
#include "widgets/ElEdit.h"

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
  text_ = std::move(text);
  caret_ = caret;
  bool signal = !NumberMode || Check() == NumberTextKind::Accepted;
  Changed();
  if (signal) SignalChange();
}

}  // namespace kv
