// The program in English: the table made of po/en.po, every text of every
// model in both languages, the choice by the system and by the user, the
// switch at run time and what it leaves alone ("save.ft", typed values).
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "runtime/Cp1251.h"
#include "runtime/Language.h"
#include "runtime/Platform.h"
#include "runtime/ProcessState.h"
#include "screens/QuantityScreen.h"
#include "screens/ShownTexts.h"
#include "screens/UnitCatalog.h"
#include "shell/MainWindowScheme.h"
#include "shell/Program.h"
#include "shell/TextWindow.h"
#include "support/RecordingPlatform.h"
#include "support/ScratchDir.h"
#include "widgets/ElEdit.h"
#include "widgets/ElForm.h"
#include "widgets/ElListControl.h"
#include "widgets/ElSimpleControls.h"

namespace kv {
namespace {

using Scheme = MainWindowScheme;

// The maker's name stays as it is in every language.
constexpr std::string_view kMakersName = "Сталвер"_cp;

// The Cyrillic letters of `text` (Windows-1251), the maker's name left out.
bool HasCyrillic(std::string text) {
  for (size_t at; (at = text.find(kMakersName)) != std::string::npos;)
    text.erase(at, kMakersName.size());
  for (char c : text) {
    auto b = static_cast<unsigned char>(c);
    if (b >= 0xC0 || b == 0xA8 || b == 0xB8) return true;  // А..я, Ё, ё
  }
  return false;
}

// A platform whose system speaks `language`.
class SpeakingPlatform : public test::InstalledRecordingPlatform {
 public:
  explicit SpeakingPlatform(Language language) : language_(language) {}
  Language SystemLanguage() override { return language_; }

 private:
  Language language_;
};

class FrontEndOf : public FrontEnd {
 public:
  explicit FrontEndOf(std::function<void(Scheme&)> loop) : loop_(std::move(loop)) {}
  void MakeViews(Scheme& scheme) override { scheme_ = &scheme; }
  void Focus() override {}
  bool RunLoop() override {
    loop_(*scheme_);
    if (!scheme_->mainWindow->closed) scheme_->mainWindow->UserClose();
    return true;
  }
  void DropViews() override {}

 private:
  std::function<void(Scheme&)> loop_;
  Scheme* scheme_ = nullptr;
};

void RunWith(const std::function<void(Scheme&)>& loop) {
  FrontEndOf frontEnd(loop);
  RunWindowProgram("", CurrentPlatform(), frontEnd);
}

// Every text a user can meet in the control tree of `root`: what it shows,
// its tip and the name a screen reader gives it, each with where it is.
struct Text {
  std::string where;
  std::string text;
};

void Collect(const ElControl* control, const std::string& where, std::vector<Text>& texts) {
  auto add = [&](std::string_view what, const std::string& text) {
    if (!text.empty()) texts.push_back({where + " " + std::string(what), text});
  };
  add("name", control->accessibleName);
  add("tip", control->toolTip);
  if (auto* form = dynamic_cast<const ElForm*>(control)) add("caption", form->Caption);
  if (auto* frame = dynamic_cast<const ElGroupBox*>(control)) add("caption", frame->Caption);
  if (auto* label = dynamic_cast<const ElLabel*>(control)) add("caption", label->Caption());
  if (auto* button = dynamic_cast<const ElButton*>(control)) add("caption", button->Caption());
  if (auto* link = dynamic_cast<const ElLinkButton*>(control)) add("caption", link->Caption);
  if (auto* memo = dynamic_cast<const ElMemo*>(control)) add("text", memo->Text());
  if (auto* menu = dynamic_cast<const ElMenuBar*>(control))
    for (const std::string& item : menu->Items()) add("item", item);
  if (auto* tabs = dynamic_cast<const ElTabControl*>(control))
    for (const std::string& tab : tabs->Tabs()) add("tab", tab);
  if (auto* list = dynamic_cast<const ElListControl*>(control)) {
    if (!list->IsClippedAway())
      for (const std::string& item : list->Items()) add("item", item);
  }
  int k = 0;
  for (const ElControl* child : control->Children())
    Collect(child, where + "/" + std::to_string(k++), texts);
}

std::vector<Text> AllTexts(const Scheme& s) {
  std::vector<Text> texts;
  for (const ElForm* form : ElForm::Windows()) Collect(form, Cp1251ToUtf8(form->Caption), texts);
  for (const QuantityScreen& screen : s.Screens())
    for (const ReadAloneName& named : NamesReadAlone(screen.InputPanel()->frame))
      texts.push_back({"read alone", named.name});
  return texts;
}

TEST(EnglishTexts, TheTableIsSortedAndHoldsNoRussian) {
  auto texts = EnglishTexts();
  ASSERT_FALSE(texts.empty());
  for (size_t i = 0; i < texts.size(); ++i) {
    SCOPED_TRACE(Cp1251ToUtf8(texts[i].russian));
    if (i > 0) {
      EXPECT_LT(texts[i - 1].russian, texts[i].russian);
    }
    EXPECT_FALSE(texts[i].english.empty());
    EXPECT_FALSE(HasCyrillic(std::string(texts[i].english)));
    EXPECT_EQ(EnglishOf(texts[i].russian), texts[i].english);
  }
  EXPECT_EQ(EnglishOf("no such text"), "");
}

// Line breaks of the PO file are the program's CR LF: the help text as
// the resource holds it has its English form.
TEST(EnglishTexts, TheHelpAndLicenceTextsHaveTheirEnglish) {
  SpeakingPlatform platform(Language::English);
  RunWith([](Scheme& s) {
    EXPECT_EQ(s.HelpForm()->Caption, "Help");
    EXPECT_EQ(s.HelpForm()->accessibleName, "About") << "named by its menu item";
    EXPECT_EQ(s.LicenceForm()->accessibleName, "Licence");
    for (const TextWindow* window : {s.HelpScheme(), s.LicenceScheme()}) {
      ASSERT_NE(window, nullptr);
      EXPECT_FALSE(HasCyrillic(window->text->Text())) << Cp1251ToUtf8(window->text->Text());
      EXPECT_NE(window->text->Text().find("\r\n"), std::string::npos);
    }
  });
}

// Every unit of the catalog, whichever tab it is on, has an English list
// name and symbol Windows-1251 holds and without Cyrillic.
TEST(EnglishTexts, EveryUnitOfTheCatalogHasItsEnglish) {
  for (const CatalogQuantity* quantity : kQuantities) {
    SCOPED_TRACE(quantity->name);
    EXPECT_FALSE(quantity->english.empty());
    EXPECT_FALSE(HasCyrillic(std::string(quantity->english)));
    for (const CatalogUnit& unit : quantity->units) {
      SCOPED_TRACE(unit.symbol);
      EXPECT_FALSE(HasCyrillic(EnglishSymbol(unit)));
      EXPECT_FALSE(HasCyrillic(EnglishListName(unit)));
      EXPECT_FALSE(EnglishSymbol(unit).empty());
    }
  }
  struct Case {
    std::string_view symbol;
    std::string_view shown;
  };
  const Case cases[] = {{"ubar", "\xB5" "bar"}, {"degC", "\xB0" "C"}, {"degRa", "\xB0" "Ra"},
                        {"degRe", "\xB0" "Re"}, {"K", "K"}, {"mmH2O", "mmH2O"},
                        {"kgf/cm2", "kgf/cm2"}, {"Gcal/h", "Gcal/h"}};
  for (const Case& c : cases) {
    bool found = false;
    for (const CatalogQuantity* quantity : kQuantities)
      for (const CatalogUnit& unit : quantity->units)
        if (unit.symbol == c.symbol) {
          found = true;
          EXPECT_EQ(EnglishSymbol(unit), c.shown) << c.symbol;
        }
    EXPECT_TRUE(found) << c.symbol;
  }
}

// Every model's texts, menus and boxes: in English none is Cyrillic (a
// text without a translation stays Russian, so this finds every gap); in
// Russian they are the Russian ones, as before.
TEST(Language, EveryTextOfEveryModelIsInTheLanguageInUse) {
  std::vector<Text> russian, english;
  {
    SpeakingPlatform platform(Language::Russian);
    RunWith([&](Scheme& s) { russian = AllTexts(s); });
  }
  {
    SpeakingPlatform platform(Language::English);
    RunWith([&](Scheme& s) { english = AllTexts(s); });
  }
  ASSERT_EQ(russian.size(), english.size());
  size_t translated = 0;
  for (size_t i = 0; i < english.size(); ++i) {
    EXPECT_FALSE(HasCyrillic(english[i].text))
        << english[i].where << ": " << Cp1251ToUtf8(english[i].text);
    if (english[i].text != russian[i].text) ++translated;
  }
  EXPECT_GT(translated, 0u);
  bool russianTabs = false;
  for (const Text& text : russian) russianTabs |= text.text == "Давление"_cp;
  EXPECT_TRUE(russianTabs);
}

void Type(ElEdit* field, const std::string& text) {
  field->UserEdit(text, static_cast<int>(text.size()));
}

// The menu item of the language is the last one.
void ChooseOtherLanguage(Scheme& s) {
  s.mainMenu->UserChoose(static_cast<int>(s.mainMenu->Items().size()) - 1);
}

// A switch redraws every text at once and keeps what was typed and chosen;
// switching back gives every Russian text as it was.
TEST(Language, TheSwitchShowsEveryTextAnewAndKeepsTheValues) {
  SpeakingPlatform platform(Language::Russian);
  RunWith([&](Scheme& s) {
    Type(s.ValueField(PressureTab), "2.5");
    s.Screen(PressureTab).UnitList()->UserPick(3);  // Па
    s.tabStrip->UserSelectTab(TemperatureTab);
    Type(s.ValueField(TemperatureTab), "-40");
    const std::vector<Text> before = AllTexts(s);
    const std::vector<ResultRow> rows = s.Screen(PressureTab).Rows();
    std::vector<std::string> results;
    for (const ResultRow& row : rows) results.push_back(row.field->Text());

    ChooseOtherLanguage(s);
    EXPECT_EQ(CurrentLanguage(), Language::English);
    EXPECT_EQ(s.tabStrip->Tabs()[PressureTab], "Pressure");
    EXPECT_EQ(s.tabStrip->Selected(), TemperatureTab);
    EXPECT_EQ(s.mainWindow->Caption, "Kvalon. Version 2.6.");
    EXPECT_EQ(s.mainMenu->Items().back(), "RU");
    EXPECT_EQ(s.ValueField(PressureTab)->Text(), "2.5");
    EXPECT_EQ(s.ValueField(TemperatureTab)->Text(), "-40");
    EXPECT_EQ(s.Screen(PressureTab).UnitList()->Selected(), 3);
    EXPECT_EQ(s.Screen(PressureTab).UnitList()->Items()[3], "Pa");
    EXPECT_EQ(s.Screen(TemperatureTab).UnitList()->Items()[0], "degree Celsius");
    for (size_t i = 0; i < rows.size(); ++i) {
      EXPECT_EQ(rows[i].field->Text(), results[i]) << i;
      EXPECT_FALSE(HasCyrillic(rows[i].label->Caption())) << i;
    }
    for (const Text& text : AllTexts(s))
      EXPECT_FALSE(HasCyrillic(text.text)) << text.where << ": " << Cp1251ToUtf8(text.text);

    ChooseOtherLanguage(s);
    EXPECT_EQ(CurrentLanguage(), Language::Russian);
    const std::vector<Text> after = AllTexts(s);
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < after.size(); ++i)
      EXPECT_EQ(Cp1251ToUtf8(after[i].text), Cp1251ToUtf8(before[i].text)) << after[i].where;
  });
  EXPECT_EQ(platform.Saved("language"), "ru");
}

// The same keys typed under either language leave the same "save.ft": no
// text of the language goes into it, and a file that never chose a language
// holds no section for it.
TEST(Language, AnEnglishSessionSavesTheSameBytes) {
  auto session = [](Language language) {
    SpeakingPlatform platform(language);
    RunWith([](Scheme& s) {
      Type(s.ValueField(PressureTab), "2.5");
      s.Screen(PressureTab).UnitList()->UserPick(6);
      s.tabStrip->UserSelectTab(TemperatureTab);
      Type(s.ValueField(TemperatureTab), "-40.5");
      s.Screen(TemperatureTab).UnitList()->UserPick(2);
      s.tabStrip->UserSelectTab(PowerTab);
      Type(s.ValueField(PowerTab), "1000");
    });
    EXPECT_EQ(platform.Saved("language"), std::nullopt);
    return test::ReadFileBytes(platform.SaveFt());
  };
  const std::string russian = session(Language::Russian);
  EXPECT_FALSE(russian.empty());
  EXPECT_EQ(session(Language::English), russian);
}

// The system's language decides at start until the user chooses; the
// choice kept in "save.ft" wins at the next start.
TEST(Language, TheSavedChoiceWinsOverTheSystem) {
  SpeakingPlatform platform(Language::English);
  RunWith([](Scheme& s) {
    EXPECT_EQ(s.tabStrip->Tabs()[0], "Pressure");
    ChooseOtherLanguage(s);
    EXPECT_EQ(s.tabStrip->Tabs()[0], "Давление"_cp);
  });
  EXPECT_EQ(platform.Saved("language"), "ru");
  RunWith([](Scheme& s) { EXPECT_EQ(s.tabStrip->Tabs()[0], "Давление"_cp); });
}

#ifndef _WIN32
// The locale's variables as gettext reads them (the Linux window's way; on
// Windows the user interface's language decides).
TEST(Language, TheEnvironmentNamesTheLanguage) {
  struct Case {
    const char* language;
    const char* all;
    const char* messages;
    const char* lang;
    Language expected;
  };
  const Case cases[] = {
      {nullptr, nullptr, nullptr, nullptr, Language::English},
      {nullptr, nullptr, nullptr, "ru_RU.UTF-8", Language::Russian},
      {nullptr, nullptr, nullptr, "ru", Language::Russian},
      {nullptr, nullptr, nullptr, "en_GB.UTF-8", Language::English},
      {nullptr, nullptr, nullptr, "de_DE.UTF-8", Language::English},
      {nullptr, nullptr, nullptr, "C.UTF-8", Language::English},
      {nullptr, nullptr, nullptr, "rus", Language::English},
      {nullptr, "en_US.UTF-8", nullptr, "ru_RU.UTF-8", Language::English},
      {nullptr, nullptr, "ru_RU.UTF-8", "en_US.UTF-8", Language::Russian},
      {nullptr, "", "", "ru_RU.UTF-8", Language::Russian},
      {"ru:en", nullptr, nullptr, "en_US.UTF-8", Language::Russian},
      {"de:ru_RU:en", nullptr, nullptr, "en_US.UTF-8", Language::Russian},
      {"en_US:ru", "ru_RU.UTF-8", nullptr, nullptr, Language::English},
      {"ru", nullptr, nullptr, "C.UTF-8", Language::English},  // not read under C
      {"de", nullptr, nullptr, "ru_RU.UTF-8", Language::Russian},
  };
  const char* names[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
  std::optional<std::string> saved[4];
  for (int i = 0; i < 4; ++i)
    if (const char* value = std::getenv(names[i])) saved[i] = value;
  for (const Case& c : cases) {
    const char* values[] = {c.language, c.all, c.messages, c.lang};
    for (int i = 0; i < 4; ++i) {
      if (values[i] == nullptr) unsetenv(names[i]);
      else setenv(names[i], values[i], 1);
    }
    EXPECT_EQ(LanguageOfEnvironment(), c.expected)
        << (c.language ? c.language : "-") << " " << (c.all ? c.all : "-") << " "
        << (c.messages ? c.messages : "-") << " " << (c.lang ? c.lang : "-");
  }
  for (int i = 0; i < 4; ++i) {
    if (saved[i]) setenv(names[i], saved[i]->c_str(), 1);
    else unsetenv(names[i]);
  }
}

#endif

}  // namespace
}  // namespace kv
