// Edit fields: the number-mode check, undo to the last accepted text, and
// what a read of Value yields.
#include "widgets/ElEdit.h"

#include <algorithm>
#include <cmath>

#include "runtime/Cp1251.h"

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

// The UTF-8 forms of the characters NumberAsWritten looks at.
constexpr std::string_view kNoBreakSpace = "\u00A0";
constexpr std::string_view kNarrowNoBreakSpace = "\u202F";
constexpr std::string_view kZeroWidthSpace = "\u200B";
constexpr std::string_view kMinusSign = "\u2212";
constexpr std::string_view kFullWidthZero = "\uFF10";  // to U+FF19, the last byte counts up

// The length of the blank (a space, a no-break or a narrow no-break space)
// at `at`, or 0.
size_t BlankAt(std::string_view text, size_t at) {
  std::string_view rest = text.substr(at);
  if (rest.starts_with(' ')) return 1;
  if (rest.starts_with(kNoBreakSpace)) return kNoBreakSpace.size();
  if (rest.starts_with(kNarrowNoBreakSpace)) return kNarrowNoBreakSpace.size();
  return 0;
}

// The length of the blank, tab or line end at `at`, or 0.
size_t SpaceAt(std::string_view text, size_t at) {
  if (at < text.size() && IsPastedSpace(text[at])) return 1;
  return BlankAt(text, at);
}

// Takes a typed text as a pasted one is taken: a no-break space is a
// blank, and the blanks between two digits (a digit group, «1 234») go.
// Gives the caret moved back by the bytes dropped before it.
int TakeGroupBlanks(std::string& text, int caret) {
  constexpr char kNoBreakSpace1251 = '\xA0';
  std::replace(text.begin(), text.end(), kNoBreakSpace1251, ' ');
  std::string out;
  int newCaret = caret;
  for (size_t i = 0; i < text.size();) {
    size_t end = i;
    while (end < text.size() && text[end] == ' ') ++end;
    if (end == i) {
      out += text[i++];
      continue;
    }
    const bool between =
        !out.empty() && IsDigit(out.back()) && end < text.size() && IsDigit(text[end]);
    if (between) {
      const int before = std::clamp(caret - static_cast<int>(i), 0, static_cast<int>(end - i));
      newCaret -= before;
    } else {
      out.append(text, i, end - i);
    }
    i = end;
  }
  text = std::move(out);
  return newCaret;
}

}  // namespace

std::string NumberAsWritten(std::string_view utf8) {
  // Characters made plain, zero-width spaces dropped.
  std::string plain;
  for (size_t i = 0; i < utf8.size();) {
    std::string_view rest = utf8.substr(i);
    if (rest.starts_with(kZeroWidthSpace)) {
      i += kZeroWidthSpace.size();
    } else if (rest.starts_with(kMinusSign)) {
      plain += '-';
      i += kMinusSign.size();
    } else if (rest.size() >= 3 && rest.substr(0, 2) == kFullWidthZero.substr(0, 2) &&
               static_cast<unsigned char>(rest[2]) >= 0x90 &&
               static_cast<unsigned char>(rest[2]) <= 0x99) {
      plain += static_cast<char>('0' + (static_cast<unsigned char>(rest[2]) - 0x90));
      i += 3;
    } else {
      plain += utf8[i++];
    }
  }
  // Spaces around, blanks between two digits.
  size_t begin = 0, end = plain.size();
  while (begin < end && SpaceAt(plain, begin) > 0) begin += SpaceAt(plain, begin);
  while (end > begin) {
    size_t last = end - 1;
    while (last > begin && (static_cast<unsigned char>(plain[last]) & 0xC0) == 0x80) --last;
    if (SpaceAt(plain, last) != end - last) break;
    end = last;
  }
  std::string out;
  for (size_t i = begin; i < end;) {
    size_t run = 0;
    while (i + run < end && BlankAt(plain, i + run) > 0) run += BlankAt(plain, i + run);
    if (run > 0) {
      const bool between = !out.empty() && IsDigit(out.back()) && i + run < end &&
                           IsDigit(plain[i + run]);
      if (!between) out.append(plain, i, run);
      i += run;
      continue;
    }
    out += plain[i++];
  }
  return out;
}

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

std::optional<std::string> NumberFieldText(std::string_view utf8) {
  std::string cp1251;
  if (!Utf8ToCp1251(NumberAsWritten(utf8), cp1251)) return std::nullopt;
  std::transform(cp1251.begin(), cp1251.end(), cp1251.begin(), AsNumberChar);
  return cp1251;
}

bool IsWholeNumberText(std::string_view text) {
  return ClassifyNumberText(text) == NumberTextKind::Accepted &&
         IsFiniteValue(Lowered(text), NumberTextKind::Accepted);
}

void ElEdit::UserEdit(std::string text, int caret) {
  if (ReadOnly) return;
  if (NumberMode) {
    std::transform(text.begin(), text.end(), text.begin(), AsNumberChar);
    caret = TakeGroupBlanks(text, caret);
  }
  // An emptied number field stands for no value: it is told (and so saved
  // empty and computed as at a first start), and it is what a refused edit
  // puts back from now on.
  const bool emptied = NumberMode && text.empty();
  // A refused keystroke on the beginning of a number («-», «1e») is
  // ignored: putting back the last number instead would lose what was
  // typed since («-», «-» must not become «0» and then +5).
  const bool standing = NumberMode && ClassifyNumberText(text_) == NumberTextKind::AcceptedWithZero;
  std::string before = std::move(text_);
  const int beforeCaret = caret_;
  text_ = std::move(text);
  caret_ = caret;
  const NumberTextKind kind = NumberMode ? Check() : NumberTextKind::Accepted;
  if (kind == NumberTextKind::Refused && standing) {
    text_ = std::move(before);
    caret_ = beforeCaret;
  }
  const bool signal = kind == NumberTextKind::Accepted;
  if (emptied) {
    rememberedText_.clear();
    rememberedCaret_ = 0;
  }
  Changed();
  if (signal) SignalChange();
  else if (emptied) EmitNull(onChange);
}

void ElEdit::UserEditUtf8(std::string_view utf8, int caret) {
  if (ReadOnly) return;
  // Windows-1251 lacks the narrow no-break space of digit groups: in a
  // number it is a blank.
  std::string typed;
  typed.reserve(utf8.size());
  for (size_t at = 0; at < utf8.size();) {
    if (NumberMode && utf8.substr(at).starts_with(kNarrowNoBreakSpace)) {
      typed += ' ';
      at += kNarrowNoBreakSpace.size();
    } else {
      typed += utf8[at++];
    }
  }
  std::string cp1251;
  if (!Utf8ToCp1251(typed, cp1251)) {
    Changed();  // the view shows the text as it was
    return;
  }
  UserEdit(std::move(cp1251), caret);
}

void ElEdit::UserPasteUtf8(std::string_view pasted, int start, int length) {
  if (ReadOnly) return;
  std::string cp1251;
  if (!Utf8ToCp1251(NumberMode ? NumberAsWritten(pasted) : std::string(pasted), cp1251)) return;
  UserPaste(cp1251, start, length);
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
