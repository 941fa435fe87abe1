// kvalon-cli's own texts in English and Russian.
#include "cli/Messages.h"

#include <cstdlib>
#include <optional>
#include <utility>

#include "cli/Console.h"
#include "runtime/Platform.h"

namespace kv::cli {

namespace {

// English text, Russian text; "{n}" marks the n-th argument.
constexpr std::pair<std::string_view, std::string_view> kRussian[] = {
    {"option --settings needs a file name", "параметру --settings нужно имя файла"},
    {"option --factors takes exact or table", "параметр --factors принимает exact или table"},
    {"option --lang takes ru or en", "параметр --lang принимает ru или en"},
    {"VALUE \"{1}\" is below absolute zero", "ЗНАЧЕНИЕ \"{1}\" ниже абсолютного нуля"},
    {"unknown option {1}", "неизвестный параметр {1}"},
    {"no command given", "не задана команда"},
    {"unknown command \"{1}\"", "неизвестная команда \"{1}\""},
    {"too few operands; usage: {1}", "мало операндов; вызов: {1}"},
    {"too many operands; usage: {1}", "слишком много операндов; вызов: {1}"},
    {"option {1} does not apply to {2}", "параметр {1} не относится к команде {2}"},
    {"{1} (see kvalon-cli --help)", "{1} (см. kvalon-cli --help)"},
    {"unknown screen \"{1}\"; the screens are {2}", "неизвестный экран \"{1}\"; экраны: {2}"},
    {"no unit \"{1}\" on the {2} screen (see kvalon-cli units {2})",
     "на экране {2} нет единицы \"{1}\" (см. kvalon-cli units {2})"},
    {"no unit \"{1}\" on any screen (see kvalon-cli units)",
     "ни на одном экране нет единицы \"{1}\" (см. kvalon-cli units)"},
    {"the unit \"{1}\" is ambiguous: {2}", "единица \"{1}\" неоднозначна: {2}"},
    {"the unit \"{1}\" is ambiguous: {2}; name the screen",
     "единица \"{1}\" неоднозначна: {2}; укажите экран"},
    {"no unit \"{1}\"; {2}", "нет единицы \"{1}\"; {2}"},
    {"the {1} screen has {2}", "на экране {1} есть {2}"},
    {" or ", " или "},
    {"VALUE \"{1}\" is not a number", "ЗНАЧЕНИЕ \"{1}\" не число"},
    {"\"{1}\" is only the beginning of a number", "\"{1}\" только начало числа"},
    {"the value field refuses \"{1}\": beyond the range of numbers",
     "поле значения не принимает \"{1}\": число вне допустимого диапазона"},
    {"key {1} (\"{2}\") is no calculator key; the keys are 0-9 . + - * / = CE",
     "клавиша {1} (\"{2}\") не клавиша калькулятора; клавиши: 0-9 . + - * / = CE"},
    {"\"{1}\" holds a character that Windows-1251 lacks",
     "в \"{1}\" есть знак, которого нет в Windows-1251"},
    {"ARG {1} (\"{2}\") is not a number", "АРГУМЕНТ {1} (\"{2}\") не число"},
    {"the formula uses %{1} but ARG {1} is missing",
     "формула использует %{1}, но АРГУМЕНТА {1} нет"},
    {"could not write to standard output: {1}", "не удалось записать в стандартный вывод: {1}"},
    {"no space left on the device", "на устройстве нет места"},
    {"the file is too large", "файл слишком велик"},
    {"the disk quota is used up", "дисковая квота исчерпана"},
    {"input/output error", "ошибка ввода-вывода"},
    {"it is closed", "он закрыт"},
    {"system error {1}", "ошибка системы {1}"},
};

// The language --lang chose; nullopt until ChooseLanguage sets one, and then the locale decides on
// each call of SpeaksRussian.
std::optional<Language> chosen;  // by --lang

// Whether the locale `name` (nullptr: unset) is the C locale, in which
// gettext leaves LANGUAGE unread.
bool IsCLocale(const char* name) {
#ifdef _WIN32
  // On Windows an unset messages locale is not the C locale, so LANGUAGE is still read, and when
  // it names neither language the user interface decides at the end of LocaleLanguage.
  if (name == nullptr) return false;  // the user interface's language
#else
  // Elsewhere an unset locale counts as C: LANGUAGE is skipped, and with messages null the result
  // falls to UserInterfaceIsRussian, which is false off Windows, so English.
  if (name == nullptr) return true;
#endif
  const std::string_view locale(name);
  // "C.UTF-8" counts as the C locale; "ru_RU.UTF-8" and "en_US" do not.
  return locale == "C" || locale == "POSIX" || locale.starts_with("C.");
}

}  // namespace

Language LocaleLanguage() {
  const char* messages = MessagesLocale();
  // LANGUAGE outranks the messages locale: with LANG=ru_RU.UTF-8 and LANGUAGE=en:ru the first
  // listed entry, en, gives English.
  if (!IsCLocale(messages))
    if (const std::optional<Language> listed = FirstListedLanguage(std::getenv("LANGUAGE")))
      return *listed;
  // A set locale decides by its prefix alone: "ru_RU.UTF-8" gives Russian, while "C" or "POSIX"
  // (LANGUAGE skipped above) gives English.
  if (messages != nullptr)
    return std::string_view(messages).starts_with("ru") ? Language::Russian : Language::English;
  return UserInterfaceIsRussian() ? Language::Russian : Language::English;
}

void ChooseLanguage(std::optional<Language> language) { chosen = language; }

// value_or evaluates its argument first, so LocaleLanguage and its environment reads run on every
// call, even when --lang has chosen.
bool SpeaksRussian() { return chosen.value_or(LocaleLanguage()) == Language::Russian; }

std::string Say(std::string_view english, std::initializer_list<std::string_view> arguments) {
  std::string_view text = english;
  // The Russian form is found by an exact byte match of the whole English text; a text missing
  // from kRussian stays English.
  if (SpeaksRussian())
    for (const auto& [from, to] : kRussian)
      if (from == english) text = to;
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    // A placeholder is exactly '{', one digit and '}', and the digit minus '1' is the argument's
    // index: "{1}" is 0, "{2}" is 1. "{0}" gives a wrapped huge index, and "{10}" fails the
    // closing-brace test, so both are copied as text.
    const size_t n = i + 2 < text.size() && text[i] == '{' && text[i + 2] == '}'
                         ? static_cast<size_t>(text[i + 1] - '1')
                         : arguments.size();
    // A placeholder without a matching argument stays literal: Say("the {1} screen has {2}",
    // {"x"}) gives "the x screen has {2}".
    if (n < arguments.size()) {
      out += arguments.begin()[n];
      // Skips the digit and the closing brace; the loop's ++i steps past the opening one.
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

}  // namespace kv::cli
