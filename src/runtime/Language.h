// The language the program's texts are shown in. Every text is written in
// Russian where it is made; `Translated` gives the text in the language
// chosen, from the table the build makes of po/en.po. Texts are
// Windows-1251 both ways (the English uses µ, ° and the typographic
// quotes the code page holds).
//
// A scheme that shows texts keeps a `TextsWatch`: its routine puts the
// texts on the controls when the scheme is built and again whenever the
// language changes, so a switch redraws every text without touching the
// values the user typed.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string_view>

namespace kv {

enum class Language : uint8_t { Russian, English };

// One entry of the table made of the PO file: the Russian text and its
// English form, both Windows-1251, CR LF where the PO file has a line break.
struct Translation {
  std::string_view russian;
  std::string_view english;
};

// Every entry, in the byte order of the Russian texts.
std::span<const Translation> EnglishTexts();

// The English form of `russian`; empty when the table has none.
std::string_view EnglishOf(std::string_view russian);

Language CurrentLanguage();
// `text` in the current language: itself in Russian; in English its
// English form, or itself where the table has none (a test walks every
// text a user can meet for such a gap).
std::string_view Translated(std::string_view text);

// Sets the language; when it changes, every watch shows its texts anew, in
// the order the watches were made.
void SetLanguage(Language language);

// "ru" and "en".
std::string_view LanguageCode(Language language);
// The language a code names, by its first two letters in any case ("ru",
// "ru_RU.UTF-8", "RU"); English for any other but an empty code.
bool LanguageFromCode(std::string_view code, Language& language);

// Runs `show` at once and again after every change of the language, for as
// long as it lives.
class TextsWatch {
 public:
  explicit TextsWatch(std::function<void()> show);
  ~TextsWatch();
  TextsWatch(const TextsWatch&) = delete;
  TextsWatch& operator=(const TextsWatch&) = delete;

  void Show() const { show_(); }

 private:
  std::function<void()> show_;
};

}  // namespace kv
