// IniText: the text of a settings file, read and rewritten by pure functions
// on strings, in the layout the Windows profile functions keep.
//
// Reading. A UTF-8 byte-order mark (EF BB BF) at the start of the text is
// no part of any line: it is skipped, and a rewrite keeps it where it is.
// Lines end at LF; a CR before the LF belongs to the ending. Blanks
// (space, tab, CR) around section names, key names and values do not count.
// A line is
//   - blank: nothing but blanks;
//   - a comment: its first non-blank character is ";";
//   - a section header: "[name]", with anything after the "]" ignored;
//   - a broken header: a "[" without a "]" (such as an unterminated
//     "[section"): it ends the section before it and no name matches it;
//   - a key: "name=value", split at the first "=";
//   - anything else: kept, never matched.
// Section and key names match without regard to ASCII case. Only the first
// section of a name is searched, and in it the first key of a name. Bytes
// are bytes: NULs, lone CRs and any code page pass through.
//
// Writing changes one line or adds one or two, and keeps every other byte:
//   - an existing key has its line replaced by "name=value" (the key's
//     spelling and the line's own ending kept);
//   - a missing key is inserted after the last non-blank line of its
//     section;
//   - a missing section is appended at the end of the text.
// New lines end in CR LF; a last line without an ending gets one before
// anything is added after it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kv {

enum class IniLineKind : uint8_t { Blank, Comment, Section, BrokenSection, Key, Other };

// One line of a settings text, as offsets into that text and views of it.
struct IniLine {
  IniLineKind kind = IniLineKind::Blank;
  size_t begin = 0;        // first byte of the line
  size_t end = 0;          // end of the line's content: before its CR LF / LF
  size_t next = 0;         // first byte of the following line
  std::string_view name;   // section or key name, blanks trimmed
  std::string_view value;  // a key's value, blanks trimmed
};

// Walks the lines of `text` one at a time without allocating, so a file of
// any size or shape is read in one pass. `text` must outlive the reader.
class IniLineReader {
 public:
  explicit IniLineReader(std::string_view text);
  // Fills `line` with the next line; false at the end of the text. A text
  // that ends with a line ending has no empty line after it.
  bool Next(IniLine& line);

 private:
  std::string_view text_;
  size_t position_ = 0;
};

// The longest value a read gives back (the profile functions read through a
// 2048-byte buffer).
constexpr size_t IniValueLimit = 2047;

// The value of `key` in `section` exactly as the file holds it (trimmed, not
// cut); nullopt when the section or the key is missing. The names given are
// trimmed of blanks too.
std::optional<std::string_view> FindIniValue(std::string_view text, std::string_view section,
                                             std::string_view key);

// The line of `key` in `section`, as FindIniValue finds it; nullopt when
// the section or the key is missing.
std::optional<IniLine> FindIniKey(std::string_view text, std::string_view section,
                                  std::string_view key);

// What FindIniValue gives back for `value` once PlanIniWrite has stored it:
// cut at the first CR, LF or NUL, blanks trimmed.
std::string_view IniValueAsStored(std::string_view value);

// The value as the element reads a text: cut at a NUL byte and after
// IniValueLimit bytes; "" when missing.
std::string ReadIniString(std::string_view text, std::string_view section, std::string_view key);
// The same for a value already found (nullopt: missing).
std::string IniStringOf(std::optional<std::string_view> value);

// The value as the element reads an integer: TextToInt of it (an optional
// sign, then the leading decimal digits, wrapping); 0 when missing.
int32_t ReadIniInteger(std::string_view text, std::string_view section, std::string_view key);
int32_t IniIntegerOf(std::optional<std::string_view> value);

// True when `section` and `key` can be written and found again: neither
// holds a line break or a NUL, the section no "]", the key no "=" and, once
// trimmed, starts with neither "[" nor ";". Anything else would change the
// lines around it.
bool IsWritableIniName(std::string_view section, std::string_view key);

// One change of a text: `removed` bytes at offset `at` give way to
// `inserted`. Every byte outside [at, at + removed) stays as it was.
struct IniEdit {
  size_t at = 0;
  size_t removed = 0;
  std::string inserted;
};

// The edit that sets `key` of `section` to `value` in `text`. The value is
// stored up to its first CR, LF or NUL, so it stays on its own line. nullopt
// when the names cannot be written (IsWritableIniName).
std::optional<IniEdit> PlanIniWrite(std::string_view text, std::string_view section,
                                    std::string_view key, std::string_view value);

// `text` with `edit` applied.
std::string ApplyIniEdit(std::string_view text, const IniEdit& edit);

// ApplyIniEdit of PlanIniWrite: the whole new text; nullopt when the names
// cannot be written.
std::optional<std::string> WriteIniValue(std::string_view text, std::string_view section,
                                         std::string_view key, std::string_view value);

}  // namespace kv
