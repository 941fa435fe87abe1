// IniText: line classification, lookup and one-line rewrites of settings text.
#include "settings/IniText.h"

#include <cstring>

#include "runtime/Core.h"

namespace kv {

namespace {

// The bytes of the UTF-8 byte-order mark `text` starts with: 3 or 0.
size_t ByteOrderMark(std::string_view text) { return text.starts_with("\xEF\xBB\xBF") ? 3 : 0; }

// '\r' counts as blank so the carriage return of a CRLF line is trimmed away.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

// Only ASCII letters fold; bytes from 0x80 up are compared as they are.
char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Example: "Main" and "MAIN" match, but "Main" and "Mains" do not, since their sizes differ.
bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
  return true;
}

// Sets kind, name and value of a line from its content.
void Classify(std::string_view content, IniLine& line) {
  // A ';' is tested before '=', so "; a=1" is a Comment. "[Main" is BrokenSection, "a = 1 " is Key
  // "a" with value "1", and "x" is Other.
  std::string_view trimmed = Trim(content);
  line.name = {};
  line.value = {};
  if (trimmed.empty()) {
    line.kind = IniLineKind::Blank;
  } else if (trimmed.front() == ';') {
    line.kind = IniLineKind::Comment;
  } else if (trimmed.front() == '[') {
    size_t close = trimmed.find(']');
    if (close == std::string_view::npos) {
      line.kind = IniLineKind::BrokenSection;
    } else {
      line.kind = IniLineKind::Section;
      // Example: "[ Main ] x" names the section "Main", and the text after ']' is ignored.
      line.name = Trim(trimmed.substr(1, close - 1));
    }
  } else if (size_t equals = trimmed.find('='); equals != std::string_view::npos) {
    line.kind = IniLineKind::Key;
    line.name = Trim(trimmed.substr(0, equals));
    line.value = Trim(trimmed.substr(equals + 1));
  } else {
    line.kind = IniLineKind::Other;
  }
}

bool IsHeader(const IniLine& line) {
  // A broken header also ends the section before it.
  return line.kind == IniLineKind::Section || line.kind == IniLineKind::BrokenSection;
}

// Where a section and a key stand in a text.
struct IniPlace {
  bool sectionFound = false;
  bool keyFound = false;
  IniLine key;        // the key's line, when found
  // The line after which a new key is inserted.
  IniLine lastFilled; // the section's last non-blank line (its header at least)
};

// Only the first section with the matching name is searched, and the search stops at the next
// header. A key under a later section of the same name is never found. Blank lines do not update
// lastFilled, so a new key goes straight after the last content, before any blank lines that
// separate sections.
IniPlace Locate(std::string_view text, std::string_view section, std::string_view key) {
  IniPlace place;
  IniLineReader reader(text);
  IniLine line;
  bool inside = false;
  while (reader.Next(line)) {
    if (IsHeader(line)) {
      if (inside) break;  // only the first section of the name counts
      inside = line.kind == IniLineKind::Section && SameName(line.name, section);
      if (inside) {
        place.sectionFound = true;
        place.lastFilled = line;
      }
      continue;
    }
    if (!inside) continue;
    if (line.kind == IniLineKind::Key && SameName(line.name, key)) {
      place.keyFound = true;
      place.key = line;
      break;
    }
    // Comments and Other lines count as filled, so a new key goes after them.
    if (line.kind != IniLineKind::Blank) place.lastFilled = line;
  }
  return place;
}

bool HasLineBreakOrNul(std::string_view s) {
  // The view is built with length 3 so the NUL is part of the set.
  return s.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

}  // namespace

IniLineReader::IniLineReader(std::string_view text)
    : text_(text), position_(ByteOrderMark(text)) {}

bool IniLineReader::Next(IniLine& line) {
  // A text ending in "\n" yields no extra empty line.
  if (position_ >= text_.size()) return false;
  line.begin = position_;
  const void* found = std::memchr(text_.data() + position_, '\n', text_.size() - position_);
  if (found == nullptr) {
    line.end = line.next = text_.size();
  } else {
    size_t lf = static_cast<size_t>(static_cast<const char*>(found) - text_.data());
    line.next = lf + 1;
    // Example: "a=1\r\nb" gives a first line with begin 0, end 3 and next 5, then a second with
    // begin 5, end 6 and next 6. The lf > begin test keeps a lone "\n" line from reaching before
    // its own start.
    line.end = lf > line.begin && text_[lf - 1] == '\r' ? lf - 1 : lf;
  }
  position_ = line.next;
  Classify(text_.substr(line.begin, line.end - line.begin), line);
  return true;
}

std::optional<IniLine> FindIniKey(std::string_view text, std::string_view section,
                                  std::string_view key) {
  // Section and key are trimmed here, as in PlanIniWrite, so reads and writes find the same line.
  IniPlace place = Locate(text, Trim(section), Trim(key));
  if (!place.keyFound) return std::nullopt;
  return place.key;
}

std::optional<std::string_view> FindIniValue(std::string_view text, std::string_view section,
                                             std::string_view key) {
  std::optional<IniLine> line = FindIniKey(text, section, key);
  if (!line) return std::nullopt;
  return line->value;
}

std::string_view IniValueAsStored(std::string_view value) {
  // Cuts at the first line break or NUL, then trims.
  return Trim(value.substr(0, value.find_first_of(std::string_view("\r\n\0", 3))));
}

std::string IniStringOf(std::optional<std::string_view> value) {
  std::string_view found = value.value_or(std::string_view());
  // A missing value gives "". A found one is cut at its first NUL and then to IniValueLimit bytes.
  found = found.substr(0, found.find('\0'));
  return std::string(found.substr(0, IniValueLimit));
}

int32_t IniIntegerOf(std::optional<std::string_view> value) {
  return TextToInt(value.value_or(std::string_view()));
}

std::string ReadIniString(std::string_view text, std::string_view section, std::string_view key) {
  return IniStringOf(FindIniValue(text, section, key));
}

int32_t ReadIniInteger(std::string_view text, std::string_view section, std::string_view key) {
  return IniIntegerOf(FindIniValue(text, section, key));
}

bool IsWritableIniName(std::string_view section, std::string_view key) {
  // A ']' in the section or an '=' in the key would be read back differently, and a line break or
  // NUL would split the line.
  if (HasLineBreakOrNul(section) || section.find(']') != std::string_view::npos) return false;
  if (HasLineBreakOrNul(key) || key.find('=') != std::string_view::npos) return false;
  std::string_view trimmed = Trim(key);
  // A key starting with '[' or ';' would read back as a header or a comment. An empty key is
  // allowed.
  return trimmed.empty() || (trimmed.front() != '[' && trimmed.front() != ';');
}

std::optional<IniEdit> PlanIniWrite(std::string_view text, std::string_view section,
                                    std::string_view key, std::string_view value) {
  if (!IsWritableIniName(section, key)) return std::nullopt;
  section = Trim(section);
  key = Trim(key);
  // The value is cut at its first line break or NUL so it stays on one line.
  value = value.substr(0, value.find_first_of(std::string_view("\r\n\0", 3)));

  IniPlace place = Locate(text, section, key);
  IniEdit edit;
  if (place.keyFound) {
    // Only the line's content is replaced, so its line ending and the existing spelling of the key
    // survive. In "[M]\r\nA=1\r\n", writing m/a/2 gives at 5, removed 3 and inserted "A=2".
    edit.at = place.key.begin;
    edit.removed = place.key.end - place.key.begin;
    edit.inserted.append(place.key.name).append("=").append(value);
    return edit;
  }
  // Everything new goes in at one point, after a line that has an ending.
  edit.at = place.sectionFound ? place.lastFilled.next : text.size();
  // A break is added when the character before the insertion point is not '\n'. Text that is
  // empty, or only a BOM, gets none. In "[M]\r\nA=1", writing M/B/2 gives at 8 and inserts
  // "\r\nB=2\r\n".
  if (edit.at > ByteOrderMark(text) && text[edit.at - 1] != '\n') edit.inserted.append("\r\n");
  if (!place.sectionFound) edit.inserted.append("[").append(section).append("]\r\n");
  edit.inserted.append(key).append("=").append(value).append("\r\n");
  return edit;
}

std::string ApplyIniEdit(std::string_view text, const IniEdit& edit) {
  std::string out;
  // Requires at + removed ≤ text.size(); the reserve is then the exact final size.
  out.reserve(text.size() - edit.removed + edit.inserted.size());
  out.append(text.substr(0, edit.at));
  out.append(edit.inserted);
  out.append(text.substr(edit.at + edit.removed));
  return out;
}

std::optional<std::string> WriteIniValue(std::string_view text, std::string_view section,
                                         std::string_view key, std::string_view value) {
  // Returns nullopt only when the names cannot be written.
  std::optional<IniEdit> edit = PlanIniWrite(text, section, key, value);
  if (!edit) return std::nullopt;
  return ApplyIniEdit(text, *edit);
}

}  // namespace kv
