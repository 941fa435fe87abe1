// The whole program, headless: argument 1, start with and without
// "save.ft", tabs, menu, child windows, link button, close, restart.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "runtime/Cp1251.h"
#include "runtime/Resources.h"
#include "screens/QuantityScreen.h"
#include "screens/ScreenPanels.h"
#include "screens/calculator/CalculatorPanel.h"
#include "shell/MainWindowScheme.h"
#include "shell/Program.h"
#include "shell/SiteAddress.h"
#include "shell/TextWindow.h"
#include "support/RecordingPlatform.h"
#include "support/ScratchDir.h"
#include "widgets/ElComboBox.h"
#include "widgets/ElEdit.h"
#include "widgets/ElForm.h"
#include "widgets/ElSimpleControls.h"

namespace kv {
namespace {

using Scheme = MainWindowScheme;
using Rows = std::vector<std::string>;

// A front end that records the steps the shell asks of it; its loop is
// `loop`, after which the user closes the main window.
class RecordingFrontEnd : public FrontEnd {
 public:
  explicit RecordingFrontEnd(const std::function<void(Scheme&)>& loop) : loop_(loop) {}
  void MakeViews(Scheme& scheme) override {
    steps.push_back(std::string("make views") + (TheMainScheme() == &scheme ? "" : " (no scheme)") +
                    (scheme.mainWindow->visible ? " (visible)" : ""));
    scheme_ = &scheme;
  }
  void Focus() override { steps.push_back("focus"); }
  bool RunLoop() override {
    steps.push_back(std::string("run loop") + (scheme_->mainWindow->visible ? "" : " (hidden)"));
    loop_(*scheme_);
    if (!scheme_->mainWindow->closed) scheme_->mainWindow->UserClose();
    return true;
  }
  void DropViews() override {
    steps.push_back(std::string("drop views") + (TheMainScheme() != nullptr ? "" : " (no scheme)") +
                    (scheme_->mainWindow->closed ? "" : " (open)"));
  }
  std::vector<std::string> steps;

 private:
  std::function<void(Scheme&)> loop_;
  Scheme* scheme_ = nullptr;
};

int RunWith(std::vector<std::string> arguments, const std::function<void(Scheme&)>& loop,
            std::vector<std::string>* steps = nullptr) {
  RecordingFrontEnd frontEnd(loop);
  int code = RunWindowProgram(arguments.empty() ? "" : arguments[0], CurrentPlatform(), frontEnd);
  if (steps != nullptr) *steps = frontEnd.steps;
  return code;
}

Rows Shown(const std::vector<ResultRow>& rows) {
  Rows texts;
  for (const ResultRow& row : rows) texts.push_back(row.field->Text());
  return texts;
}

// The panels of a tab's screen: its input panel, its result panel at the
// left and at the right.
InputPanelScheme* Input(const Scheme& s, int tab) { return s.Screen(tab).InputPanel(); }
ResultPanelScheme* Left(const Scheme& s, int tab) {
  return s.Screen(tab).ResultPanel(PanelPlace::LeftResults);
}
ResultPanelScheme* Right(const Scheme& s, int tab) {
  return s.Screen(tab).ResultPanel(PanelPlace::RightResults);
}

// The frames on top of the main window's client area, topmost last; the
// link button, which every tab but the further one brings to the front, is
// left out.
std::vector<ElControl*> TopThree(const Scheme& s) {
  std::vector<ElControl*> children = s.mainWindow->Children();
  std::erase(children, s.linkButton);
  return std::vector<ElControl*>(children.end() - 3, children.end());
}

void Type(ElEdit* field, const std::string& text) {
  field->UserEdit(text, static_cast<int>(text.size()));
}

TEST(Arguments, OnlyInfoArgumentMatches) {
  struct Case {
    const char* argument;
    bool info;
  };
  const Case cases[] = {
      {"/ih", true},     {"\"/ih\"", true},  {"", false},       {"/IH", false},
      {"/ihx", false},   {"-ih", false},     {"\"/ih", false},  {"/ih\"", false},
      {"\"\"/ih\"\"", false}, {"\"", false}, {" /ih", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsInfoArgument(c.argument), c.info) << c.argument;
  EXPECT_EQ(StripEnclosingQuotes("\""), "\"") << "one character is never stripped";
  EXPECT_EQ(StripEnclosingQuotes("\"\""), "");
}

// The shell owns the order: views made for the built, still hidden scheme;
// the loop runs with the window shown; the views go after the close and
// before the scheme; the settings are written when it returns.
TEST(Program, TheShellRunsTheFrontEndInOrder) {
  test::InstalledRecordingPlatform platform;
  std::vector<std::string> steps;
  RunWith({}, [](Scheme& s) { s.Screen(0).ValueField()->UserEdit("7", 1); }, &steps);
  EXPECT_EQ(steps, (std::vector<std::string>{"make views", "focus", "run loop", "drop views"}));
  EXPECT_EQ(TheMainScheme(), nullptr);
  EXPECT_EQ(platform.Saved("savedate"), "7");
  std::vector<std::string> none;
  RunWith({"/ih"}, [](Scheme&) {}, &none);
  EXPECT_TRUE(none.empty()) << "no views for the box";
}

TEST(Program, InfoArgumentShowsTheBoxAndCreatesNothing) {
  test::InstalledRecordingPlatform platform;
  bool looped = false;
  EXPECT_EQ(RunWith({"/ih"}, [&](Scheme&) { looped = true; }), 0);
  EXPECT_FALSE(looped);
  EXPECT_EQ(TheMainScheme(), nullptr);
  ASSERT_EQ(platform.messages.size(), 1u);
  EXPECT_EQ(platform.messages[0].text, "Сделано в конструкторе схем."_cp);
  EXPECT_EQ(platform.messages[0].caption, "Сведения"_cp);
  EXPECT_TRUE(platform.Files().empty()) << "no file is read or written";
}

TEST(Program, OtherArgumentsStartNormally) {
  for (std::vector<std::string> arguments :
       {std::vector<std::string>{}, {"/IH"}, {"x", "/ih"}, {"-ih"}}) {
    test::InstalledRecordingPlatform platform;
    bool looped = false;
    EXPECT_EQ(RunWith(arguments, [&](Scheme& s) { looped = s.mainWindow->visible; }), 0);
    EXPECT_TRUE(looped);
    EXPECT_TRUE(platform.messages.empty());
  }
}

// Notes whether the main window was visible each time "save.ft" was looked
// for: the start-up restore must run while the window is still hidden.
class WatchingPlatform : public test::InstalledRecordingPlatform {
 public:
  std::string ExecutableDir() override {
    if (TheMainScheme() != nullptr) visibleAtLookup.push_back(TheMainScheme()->mainWindow->visible);
    return RecordingPlatform::ExecutableDir();
  }
  std::vector<bool> visibleAtLookup;
};

TEST(Program, TheWindowBecomesVisibleOnlyAfterTheRestore) {
  WatchingPlatform platform;
  bool visibleInLoop = false;
  RunWith({}, [&](Scheme& s) { visibleInLoop = s.mainWindow->visible; });
  EXPECT_TRUE(visibleInLoop);
  ASSERT_FALSE(platform.visibleAtLookup.empty());
  for (bool visible : platform.visibleAtLookup) EXPECT_FALSE(visible);
}

// Fixed size, no maximize box, and the same place at every start wherever
// the user had moved the window.
TEST(Program, TheWindowOpensAtTheSamePlaceEveryTime) {
  test::InstalledRecordingPlatform platform;
  for (int run = 0; run < 2; ++run) {
    RunWith({}, [&](Scheme& s) {
      const Bounds& b = s.mainWindow->bounds;
      EXPECT_EQ((std::vector<int>{b.left, b.top, b.width, b.height}),
                (std::vector<int>{100, 100, 470, 354}))
          << "run " << run;
      EXPECT_FALSE(s.mainWindow->Sizable);
      EXPECT_FALSE(s.mainWindow->MaximizeBox);
      EXPECT_TRUE(s.mainWindow->MinimizeBox);
      s.mainWindow->SetBounds(300, 250, 470, 354);  // the user moves it
    });
  }
}

TEST(Program, FirstStartShowsEveryTabEmpty) {
  test::InstalledRecordingPlatform platform;
  RunWith({}, [&](Scheme& s) {
    EXPECT_TRUE(s.mainWindow->visible);
    EXPECT_TRUE(s.mainWindow->IsActive());
    EXPECT_FALSE(s.LicenceForm()->visible);
    EXPECT_FALSE(s.HelpForm()->visible);
    EXPECT_EQ(s.tabStrip->Selected(), PressureTab);
    EXPECT_EQ(TopThree(s), (std::vector<ElControl*>{Right(s, PressureTab)->frame,
                                                    Left(s, PressureTab)->frame,
                                                    Input(s, PressureTab)->frame}));
    // Every screen, in tab order: an empty field, the first unit, and every
    // row (left panel, then right) showing the conversion of 0 by the exact
    // definitions.
    const Rows shownAtFirstStart[] = {Rows(12, "0"), Rows{"0", "32", "273.15", "491.67", "0"},
                                      Rows(6, "0"), Rows(12, "0"), Rows(12, "0")};
    ASSERT_EQ(std::size(shownAtFirstStart), s.Screens().size()) << "a row for every tab";
    for (int tab = 0; tab < static_cast<int>(s.Screens().size()); ++tab) {
      const QuantityScreen& screen = s.Screen(tab);
      SCOPED_TRACE(std::string(screen.Name()));
      // The tabs' order and unit lists as they are known before building
      // (the command-line tool finds a unit there).
      EXPECT_EQ(screen.Name(), kScreenPlans[tab]->name);
      EXPECT_EQ(screen.UnitItems(), screen.UnitList()->Items());
      EXPECT_EQ(screen.ValueField()->Text(), "");
      EXPECT_EQ(screen.UnitList()->Selected(), 0);
      EXPECT_EQ(Shown(screen.Rows()), shownAtFirstStart[tab]);
    }
    EXPECT_EQ(s.CalculatorPanel()->display->Text(), "0");
    EXPECT_EQ(s.CalculatorPanel()->firstOperand->Caption(), "0");
  });
  EXPECT_EQ(platform.Saved("savt"), "0") << "the pressure restore writes the index back";
  EXPECT_EQ(platform.Saved("savedate"), std::nullopt);
}

TEST(Program, TabsRaiseExactlyTheirPanels) {
  test::InstalledRecordingPlatform platform;
  RunWith({}, [&](Scheme& s) {
    struct Case {
      int tab;
      std::vector<ElControl*> top;
    };
    const Case cases[] = {
        {PowerTab,
         {Input(s, PowerTab)->frame, Right(s, PowerTab)->frame,
          Left(s, PowerTab)->frame}},
        {TemperatureTab,
         {Input(s, TemperatureTab)->frame, Left(s, TemperatureTab)->frame,
          s.CalculatorPanel()->frame}},
        {AreaTab,
         {Input(s, AreaTab)->frame, s.CalculatorPanel()->frame, Left(s, AreaTab)->frame}},
        {PressureTab,
         {Right(s, PressureTab)->frame, Left(s, PressureTab)->frame,
          Input(s, PressureTab)->frame}},
    };
    for (const Case& c : cases) {
      s.tabStrip->UserSelectTab(c.tab);
      EXPECT_EQ(TopThree(s), c.top) << "tab " << c.tab;
      for (ElControl* frame : c.top) EXPECT_TRUE(frame->IsShown());
    }
  });
}

TEST(Program, MenuShowsItsWindowAndClosingHidesIt) {
  test::InstalledRecordingPlatform platform;
  RunWith({}, [&](Scheme& s) {
    ElForm* help = s.HelpForm();
    ElForm* licence = s.LicenceForm();
    EXPECT_EQ(help->Caption, "Помощь"_cp);
    EXPECT_EQ(licence->Caption, "Помощь"_cp);
    EXPECT_EQ(help->EffectiveIcon(), "ICON0");
    EXPECT_EQ(licence->EffectiveIcon(), "ICON0");
    EXPECT_EQ(s.HelpScheme()->text->Text(),
              WithSiteAddress(FindResource("Str3"), ShownSiteAddress(SiteAddress())));
    EXPECT_EQ(s.LicenceScheme()->text->Text(),
              WithSiteAddress(FindResource("Str2"), ShownSiteAddress(SiteAddress())));

    s.mainMenu->UserChoose(0);
    EXPECT_TRUE(help->visible);
    EXPECT_TRUE(help->IsActive());
    EXPECT_FALSE(licence->visible);
    s.mainMenu->UserChoose(1);
    s.mainMenu->UserChoose(1);  // twice: still one window, in front
    EXPECT_TRUE(licence->visible);
    EXPECT_TRUE(licence->IsActive());
    licence->UserClose();
    EXPECT_FALSE(licence->visible);
    EXPECT_TRUE(help->visible);
    help->UserClose();
    EXPECT_FALSE(help->visible);
    EXPECT_TRUE(s.mainWindow->IsActive());
    s.mainMenu->UserChoose(0);
    EXPECT_TRUE(help->visible) << "shown again after closing";

    s.mainMenu->UserChoose(1);
    s.mainWindow->UserClose();  // closing the main window with both children open
    EXPECT_TRUE(s.mainWindow->closed);
    EXPECT_FALSE(help->visible);
    EXPECT_FALSE(licence->visible);
    s.mainMenu->UserChoose(1);
    EXPECT_FALSE(licence->visible) << "nothing is delivered after close";
  });
}

// The program installed under a prefix of its own: bin/ beside the page.
class PrefixPlatform : public test::InstalledRecordingPlatform {
 public:
  PrefixPlatform() {
    executableDir += "bin/";
    std::filesystem::create_directories(executableDir);
  }
};

TEST(Program, LinkButtonOpensTheInstalledPage) {
  if (BuiltSiteConfig().pageFromProgram.empty()) GTEST_SKIP() << "portable: its own page only";
  PrefixPlatform platform;
  const std::filesystem::path page =
      std::filesystem::path(platform.ExecutableDir()) / BuiltSiteConfig().pageFromProgram;
  std::filesystem::create_directories(page.parent_path());
  std::ofstream(page) << "<html></html>\n";
  const std::string address = BuiltSiteConfig().explicitAddress.empty()
                                  ? FileAddress(std::filesystem::canonical(page).string())
                                  : std::string(BuiltSiteConfig().explicitAddress);
  RunWith({}, [&](Scheme& s) {
    EXPECT_EQ(s.linkButton->toolTip, "Нажав на кнопку вы попадете на наш сайт"_cp);
    EXPECT_NE(s.HelpScheme()->text->Text().find(ShownSiteAddress(address)), std::string::npos)
        << "the help text names the page: by its button, a public address as it is";
    s.linkButton->UserClick();
  });
  EXPECT_EQ(platform.opened, std::vector<std::string>{address});
}

// Without an installed page (the portable program) the link button opens
// the program's own copy of the page, written into the temporary folder;
// the help and licence texts name it by its button, not by that folder.
TEST(Program, LinkButtonOpensTheProgramsOwnPageWithoutAnInstalledOne) {
  if (!BuiltSiteConfig().explicitAddress.empty()) GTEST_SKIP() << "built with an explicit address";
  PrefixPlatform platform;  // no page beside it
  RunWith({}, [&](Scheme& s) {
    s.linkButton->UserClick();
    ASSERT_EQ(platform.opened.size(), 1u);
    const std::string& address = platform.opened[0];
    EXPECT_TRUE(address.starts_with(FileAddress(platform.TempDir()))) << address;
    for (const std::string& text : {s.HelpScheme()->text->Text(), s.LicenceScheme()->text->Text()}) {
      EXPECT_EQ(text.find(address), std::string::npos);
      EXPECT_NE(text.find(ShownSiteAddress(address)), std::string::npos);
    }
  });
}

// The menu's third item chooses between the exact definitions (the first
// start's) and the tables' factors: every screen computes again, the item
// says which is in use, and "save.ft" keeps the choice, in a section of its
// own written only once the user has chosen, for the next start.
TEST(Program, TheMenuChoosesTheFactorsAndTheChoiceSurvivesARestart) {
  test::InstalledRecordingPlatform platform;
  const std::string exactItem("Множители: точные"_cp);
  const std::string tableItem("Множители: табличные"_cp);
  auto mmHg = [](const Scheme& s) { return Shown(Left(s, PressureTab)->rows)[0]; };
  auto kelvin = [](const Scheme& s) { return Shown(Left(s, TemperatureTab)->rows)[2]; };
  RunWith({}, [&](Scheme& s) {
    ASSERT_EQ(s.mainMenu->Items().size(), 4u);
    EXPECT_EQ(s.mainMenu->Items()[2], exactItem);
    Type(s.ValueField(PressureTab), "2");
    EXPECT_EQ(mmHg(s), "1500.12315169131");
    EXPECT_EQ(kelvin(s), "273.15") << "0 °С before anything is typed there";
    s.tabStrip->UserSelectTab(TemperatureTab);
    Type(s.ValueField(TemperatureTab), "-300");
    EXPECT_EQ(kelvin(s), "") << "below absolute zero";
    EXPECT_NE(s.ValueField(TemperatureTab)->toolTip, "");
  });
  const std::string fileBefore = test::ReadFileBytes(platform.SaveFt());
  EXPECT_EQ(platform.Saved("factors"), std::nullopt) << "nothing chosen yet";

  RunWith({}, [&](Scheme& s) {
    EXPECT_EQ(kelvin(s), "");
    s.mainMenu->UserChoose(2);
    EXPECT_EQ(s.mainMenu->Items()[2], tableItem);
    EXPECT_EQ(mmHg(s), "1500.128");
    EXPECT_EQ(kelvin(s), "-26.84") << "the tables take any temperature";
    EXPECT_EQ(s.ValueField(TemperatureTab)->toolTip, "");
  });
  EXPECT_EQ(platform.Saved("factors"), "1");
  std::string fileAfter = test::ReadFileBytes(platform.SaveFt());
  const std::string section = "[factors]\r\nDATA=1\r\n";
  ASSERT_NE(fileAfter.find(section), std::string::npos) << fileAfter;
  EXPECT_EQ(fileAfter.erase(fileAfter.find(section), section.size()), fileBefore)
      << "the rest of the file as it was";

  RunWith({}, [&](Scheme& s) {
    EXPECT_EQ(s.mainMenu->Items()[2], tableItem);
    EXPECT_EQ(mmHg(s), "1500.128");
    s.mainMenu->UserChoose(2);
    EXPECT_EQ(s.mainMenu->Items()[2], exactItem);
    EXPECT_EQ(mmHg(s), "1500.12315169131");
    EXPECT_EQ(kelvin(s), "");
  });
  EXPECT_EQ(platform.Saved("factors"), "0");
}

// Before anything is typed, the temperature rows show 0 °С as the way in
// use reads it, whichever way is chosen.
TEST(Program, TheFirstTextsFollowTheChoiceOfFactors) {
  test::InstalledRecordingPlatform platform;
  RunWith({}, [&](Scheme& s) {
    auto shown = [&] { return Shown(Left(s, TemperatureTab)->rows); };
    EXPECT_EQ(shown(), (Rows{"0", "32", "273.15", "491.67", "0"}));
    s.mainMenu->UserChoose(2);
    EXPECT_EQ(shown(), (Rows{"0", "32", "273.16", "491.7", "0"}));
    s.mainMenu->UserChoose(2);
    EXPECT_EQ(shown(), (Rows{"0", "32", "273.15", "491.67", "0"}));
  });
}

TEST(Program, TypedValuesSurviveARestart) {
  test::InstalledRecordingPlatform platform;
  RunWith({}, [&](Scheme& s) {
    Type(s.ValueField(PressureTab), "2");
    EXPECT_EQ(Shown(Right(s, PressureTab)->rows),
              (Rows{"2", "2000", "2000000", "200000", "200", "0.2"}));
    s.tabStrip->UserSelectTab(PowerTab);
    Input(s, PowerTab)->unitList->UserPick(6);  // кВт
    Type(s.ValueField(PowerTab), "2.5");
    s.tabStrip->UserSelectTab(AreaTab);
    Type(s.ValueField(AreaTab), "1E3");
    s.tabStrip->UserSelectTab(TemperatureTab);
    Type(s.ValueField(TemperatureTab), "100");
    EXPECT_EQ(Shown(Left(s, TemperatureTab)->rows)[0], "100");
  });
  EXPECT_EQ(platform.Saved("savedate"), "2");
  EXPECT_EQ(platform.Saved("savedate4"), "2.5");
  EXPECT_EQ(platform.Saved("savt4"), "6");
  EXPECT_EQ(platform.Saved("savedate3"), "1000");
  EXPECT_EQ(platform.Saved("savedate1"), "100");

  RunWith({}, [&](Scheme& s) {
    EXPECT_EQ(s.tabStrip->Selected(), PressureTab) << "always opens on the pressure tab";
    EXPECT_EQ(TopThree(s).back(), Input(s, PressureTab)->frame);
    EXPECT_EQ(s.ValueField(PressureTab)->Text(), "2");
    EXPECT_EQ(Shown(Right(s, PressureTab)->rows),
              (Rows{"2", "2000", "2000000", "200000", "200", "0.2"}));
    EXPECT_EQ(s.ValueField(PowerTab)->Text(), "2.5");
    EXPECT_EQ(Input(s, PowerTab)->unitList->Selected(), 6);
    Rows right = Shown(Right(s, PowerTab)->rows);
    EXPECT_EQ(right[0], "2.5") << "2.5 кВт shown in кВт";
    EXPECT_EQ(s.ValueField(AreaTab)->Text(), "1000");
    EXPECT_EQ(Shown(Left(s, AreaTab)->rows)[0], "1000");
    EXPECT_EQ(s.ValueField(TemperatureTab)->Text(), "100");
    EXPECT_EQ(Shown(Left(s, TemperatureTab)->rows)[0], "100");
  });
}

// Forked, so that the child saves into the parent's scratch folder (WebAssembly
// has no child processes; Windows starts the test program afresh).
#if GTEST_HAS_DEATH_TEST && !defined(_WIN32)
// A view that must not be told of its model any more once `gone` is set.
struct GoneView : ControlView {
  explicit GoneView(const bool& gone) : gone(gone) {}
  void ModelChanged() override {
    if (gone) std::_Exit(3);
  }
  const bool& gone;
};

// Ended from inside its loop (the display lost, the session ending), the
// program saves what was typed and ends with 0, neither dropping its views
// nor telling them anything more: they may need a window system that is
// gone. (In a child process: it ends the process.)
TEST(ProgramDeathTest, EndedFromInsideTheLoopLeavesTheViewsAndSaves) {
  test::InstalledRecordingPlatform platform;
  EXPECT_EXIT(
      {
        struct Front : RecordingFrontEnd {
          using RecordingFrontEnd::RecordingFrontEnd;
          void DropViews() override { std::_Exit(4); }
        };
        bool gone = false;
        GoneView view(gone);
        Front frontEnd([&](Scheme& s) {
          for (ElControl* control : {static_cast<ElControl*>(s.mainWindow),
                                     static_cast<ElControl*>(s.ValueField(PressureTab))})
            control->SetView(&view);
          for (ElForm* form : s.mainWindow->OwnedWindows()) form->SetView(&view);
          Type(s.ValueField(PressureTab), "58");
          gone = true;
          EndRunningProgram();
        });
        RunWindowProgram("", CurrentPlatform(), frontEnd);
        std::_Exit(5);  // never here
      },
      ::testing::ExitedWithCode(0), "");
  EXPECT_EQ(platform.Saved("savedate"), "58");
}
#endif

// The main scheme's life as the command line runs it: a scheme never
// started is destroyed without a close; a started one is closed first; the
// end comes once, whether asked for or left to the destructor.
TEST(Program, ALifeClosesOnlyAStartedScheme) {
  test::InstalledRecordingPlatform platform;
  for (bool start : {false, true}) {
    MainSchemeLife life;
    EXPECT_EQ(TheMainScheme(), &life.Scheme());
    if (start) life.Start();
    EXPECT_EQ(life.Scheme().mainWindow->visible, start);
    life.Close();
    EXPECT_EQ(life.Scheme().mainWindow->closed, start) << start;
    life.Destroy();
    EXPECT_EQ(TheMainScheme(), nullptr);
  }
  {
    MainSchemeLife life;
    life.Start();
    life.Scheme().ValueField(PressureTab)->UserEdit("9", 1);
  }
  EXPECT_EQ(TheMainScheme(), nullptr);
  EXPECT_EQ(platform.Saved("savedate"), "9");
}

TEST(Program, ZOrderAtTheEndOfBuilding) {
  test::InstalledRecordingPlatform platform;
  MainWindowScheme& s = BuildMainScheme();
  // The tab strip and link button lie below every panel; among the first
  // tabs' panels the one built last (area results) lies on top, and the
  // further screens' panels, built after them, above it in their order.
  const auto& children = s.mainWindow->Children();
  EXPECT_EQ(children.front(), s.tabStrip);
  const auto areaResults = std::find(children.begin(), children.end(), Left(s, AreaTab)->frame);
  ASSERT_NE(areaResults, children.end());
  std::vector<ElControl*> above(areaResults + 1, children.end());
  std::vector<ElControl*> further;
  for (size_t tab = PowerTab + 1; tab < s.Screens().size(); ++tab) {
    const QuantityScreen& screen = s.Screen(static_cast<int>(tab));
    for (int k = 0; k < screen.Plan().panelCount; ++k) {
      const PanelPlace place = screen.Plan().panels[k].place;
      if (place == PanelPlace::Input) {
        further.push_back(screen.InputPanel()->frame);
        if (auto* input = screen.Panel<further::InputPanel>(place))
          further.push_back(input->quantityFrame);
      } else {
        further.push_back(screen.ResultPanel(place)->frame);
      }
    }
  }
  EXPECT_EQ(above, further);
  EXPECT_EQ(s.mainWindow->OwnedWindows(),
            (std::vector<ElForm*>{s.LicenceForm(), s.HelpForm()}));
  EXPECT_FALSE(s.mainWindow->visible) << "built hidden";
  EXPECT_FALSE(platform.FileExists()) << "nothing is read or written while building";
  DestroyMainScheme();
}

}  // namespace
}  // namespace kv

namespace kv::test {
namespace {

// --help says where save.ft really is: the configuration folder for the
// installed program, beside the program only for a portable copy.
TEST(CommandLine, HelpSaysWhereTheSettingsAre) {
  const std::string help = CommandLineAnswer("--help");
  EXPECT_EQ(help.find("next to the program"), std::string::npos);
  EXPECT_NE(help.find("~/.config/kvalon/"), std::string::npos);
  EXPECT_NE(help.find("%APPDATA%\\kvalon\\"), std::string::npos);
  EXPECT_NE(help.find("beside the program"), std::string::npos);
}

}  // namespace
}  // namespace kv::test
