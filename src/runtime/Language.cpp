// The current language, the table of English texts and the watches that
// show their texts again after a switch.
#include "runtime/Language.h"

#include <algorithm>
#include <vector>

#include "runtime/ProcessState.h"

namespace kv {

// Made by kvalon_po from po/en.po at build time.
extern const Translation kEnglishTexts[];
extern const std::size_t kEnglishTextCount;

std::span<const Translation> EnglishTexts() { return {kEnglishTexts, kEnglishTextCount}; }

std::string_view EnglishOf(std::string_view russian) {
  auto texts = EnglishTexts();
  auto found = std::lower_bound(
      texts.begin(), texts.end(), russian,
      [](const Translation& entry, std::string_view text) { return entry.russian < text; });
  if (found == texts.end() || found->russian != russian) return {};
  return found->english;
}

Language CurrentLanguage() { return process.language; }

std::string_view Translated(std::string_view text) {
  if (process.language == Language::Russian) return text;
  std::string_view english = EnglishOf(text);
  return english.empty() ? text : english;
}

void SetLanguage(Language language) {
  if (process.language == language) return;
  process.language = language;
  // A watch may go while another shows (a window rebuilt): walk a copy.
  std::vector<TextsWatch*> watches = process.textsWatches;
  for (TextsWatch* watch : watches)
    if (std::find(process.textsWatches.begin(), process.textsWatches.end(), watch) !=
        process.textsWatches.end())
      watch->Show();
}

std::string_view LanguageCode(Language language) {
  return language == Language::Russian ? "ru" : "en";
}

bool LanguageFromCode(std::string_view code, Language& language) {
  if (code.empty()) return false;
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  bool russian = code.size() >= 2 && lower(code[0]) == 'r' && lower(code[1]) == 'u' &&
                 (code.size() == 2 || !(lower(code[2]) >= 'a' && lower(code[2]) <= 'z'));
  language = russian ? Language::Russian : Language::English;
  return true;
}

TextsWatch::TextsWatch(std::function<void()> show) : show_(std::move(show)) {
  process.textsWatches.push_back(this);
  show_();
}

TextsWatch::~TextsWatch() { std::erase(process.textsWatches, this); }

}  // namespace kv
