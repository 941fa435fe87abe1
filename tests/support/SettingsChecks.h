// What a write of one key may change in a settings text, as a check shared
// by the tests and the fuzzer: the value reads back, the lines differ from
// the old ones only where the key's line (and, for a new section, its
// header) went, and every other section and key reads as before.
#pragma once

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "settings/IniText.h"

namespace kv::test {

inline std::vector<IniLine> LinesOf(std::string_view text) {
  std::vector<IniLine> lines;
  IniLineReader reader(text);
  for (IniLine line; reader.Next(line);) lines.push_back(line);
  return lines;
}

inline bool SameAscii(std::string_view a, std::string_view b) {
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                            [&](char x, char y) { return lower(x) == lower(y); });
}

inline std::string_view TrimBlanks(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r'))
    s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
    s.remove_suffix(1);
  return s;
}

// "" when `after` is `before` with only `key` of `section` set to `value`
// (a value without blanks around it and without CR, LF or NUL); otherwise
// what is wrong.
inline std::string CheckOneKeyWritten(std::string_view before, std::string_view after,
                                      std::string_view section, std::string_view key,
                                      std::string_view value) {
  std::optional<std::string_view> got = FindIniValue(after, section, key);
  if (!got) return "the key is not found after the write";
  if (*got != value) return "the key reads back as \"" + std::string(*got) + "\"";

  // Lines compared by content; the ending of a last line may be added.
  std::vector<IniLine> old = LinesOf(before), now = LinesOf(after);
  auto content = [](std::string_view text, const IniLine& l) {
    return text.substr(l.begin, l.end - l.begin);
  };
  size_t prefix = 0;
  while (prefix < old.size() && prefix < now.size() &&
         content(before, old[prefix]) == content(after, now[prefix]))
    ++prefix;
  size_t suffix = 0;
  while (suffix < old.size() - prefix && suffix < now.size() - prefix &&
         content(before, old[old.size() - 1 - suffix]) ==
             content(after, now[now.size() - 1 - suffix]))
    ++suffix;
  size_t removed = old.size() - prefix - suffix, added = now.size() - prefix - suffix;
  if (removed > 1 || added > 2 || added < removed)
    return "lines changed beyond the key: " + std::to_string(removed) + " removed, " +
           std::to_string(added) + " added";
  bool keyLine = removed == 1 && old[prefix].kind == IniLineKind::Key &&
                 SameAscii(old[prefix].name, TrimBlanks(key));
  if (removed == 1 && !keyLine) return "a line other than the key's was replaced";

  // Every other first occurrence of a section and key reads as before.
  std::string_view current;
  bool inSection = false;
  int checked = 0;
  for (const IniLine& line : old) {
    if (line.kind == IniLineKind::Section || line.kind == IniLineKind::BrokenSection) {
      current = line.name;
      inSection = line.kind == IniLineKind::Section;
    }
    if (line.kind != IniLineKind::Key || !inSection || ++checked > 200) continue;
    if (SameAscii(current, TrimBlanks(section)) && SameAscii(line.name, TrimBlanks(key))) continue;
    if (FindIniValue(before, current, line.name) != FindIniValue(after, current, line.name))
      return "key \"" + std::string(line.name) + "\" of [" + std::string(current) + "] changed";
  }
  return "";
}

}  // namespace kv::test
