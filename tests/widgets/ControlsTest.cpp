// Lists, tab strip, menu bar, buttons and the z-order of controls: what is
// silent, what signals, and what a read gives.
#include <gtest/gtest.h>

#include <memory>

#include "runtime/Cp1251.h"
#include "runtime/Platform.h"
#include "runtime/ProcessState.h"
#include "widgets/ElComboBox.h"
#include "widgets/ElEdit.h"
#include "widgets/ElListBox.h"
#include "widgets/ElSimpleControls.h"
#include "elements/ElShellOpen.h"
#include "support/Recorder.h"
#include "support/RecordingPlatform.h"

namespace kv {
namespace {

class Controls : public ::testing::Test {
 protected:
  // Dispatch is on so that signals reach the recorder; the destructor resets the process for the
  // next test.
  Controls() { EnableDispatch(); }
  ~Controls() override { ResetProcess(); }
  test::Recorder signals;
};

TEST(SplitLines, LineEnds) {
  struct Case {
    const char* text;
    std::vector<std::string> lines;
  };
  // CR LF, LF and CR each end a line, and an ending at the very end adds no empty line: "a\r\n" is
  // one line, while "a\r\n\r\n" is two.
  const Case cases[] = {
      {"", {}},
      {"a", {"a"}},
      {"a\r\n", {"a"}},
      {"a\r\n\r\n", {"a", ""}},
      {"a\r\nb", {"a", "b"}},
      {"a\nb\rc", {"a", "b", "c"}},
      {"\r\n", {""}},
  };
  for (const Case& c : cases) EXPECT_EQ(SplitLines(c.text), c.lines) << c.text;
}

// Ten pixels a character, the ellipsis as one.
int TenPerCharacter(std::string_view text) { return 10 * static_cast<int>(text.size()); }

// A text wider than its room keeps its beginning and ends in an ellipsis.
TEST(CutToFit, KeepsTheLongestBeginningThatFits) {
  struct Case {
    const char* text;
    int room;
    const char* shown;
  };
  // Nine characters need 90. In 89 they do not fit: seven plus the ellipsis take 80, and eight
  // plus it take 90. In 79 six remain; in 0 the ellipsis alone shows even though it is wider than
  // the room, and empty text stays empty.
  const Case cases[] = {
      {"123456789", 90, "123456789"},   {"123456789", 200, "123456789"},
      {"123456789", 89, "1234567\x85"}, {"123456789", 80, "1234567\x85"},
      {"123456789", 79, "123456\x85"},  {"123456789", 20, "1\x85"},
      {"123456789", 10, "\x85"},        {"123456789", 0, "\x85"},
      {"", 0, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CutToFit(c.text, c.room, TenPerCharacter), c.shown) << c.text << " in " << c.room;
}

// The first-number line of the calculator (a fixed-width label) and the
// closed unit list show a cut text marked, whole in their tip.
TEST(CutToFit, ALabelAndAClosedListMarkTheirCutAndTipTheWholeText) {
  ElLabel line(nullptr);
  line.AutoSize = false;
  line.Alignment = TextAlignKind::Right;
  line.SetCaption("9999999999999999");
  // Sixteen nines need 160; in 100, nine of them plus the ellipsis fill exactly 100.
  EXPECT_EQ(line.ShownCaption(100, TenPerCharacter), "999999999\x85");
  EXPECT_EQ(line.ShownCaption(160, TenPerCharacter), "9999999999999999");
  EXPECT_EQ(line.ToolTipShown(true), "9999999999999999");
  EXPECT_EQ(line.ToolTipShown(false), "");
  line.AutoSize = true;  // as wide as its caption: never cut
  EXPECT_EQ(line.ShownCaption(100, TenPerCharacter), "9999999999999999");

  ElComboBox units(nullptr);
  units.SetItems("квадратный миллиметр\r\nм2"_cp);
  EXPECT_EQ(units.ShownItem(150, TenPerCharacter), "");  // none selected
  EXPECT_EQ(units.ToolTipShown(true), "");
  TData index;
  MakeInteger(index, 0);
  units.doSelect(index, 0);
  // The first item is 20 one-byte characters, 200 pixels; in 170, sixteen characters and the
  // ellipsis fit. The second item, two bytes, fits whole in 180.
  EXPECT_EQ(units.ShownItem(170, TenPerCharacter),
            std::string("квадратный милли"_cp) + std::string(kEllipsis));
  EXPECT_EQ(units.ToolTipShown(true), units.Items()[0]);
  EXPECT_EQ(units.ToolTipShown(false), "");
  MakeInteger(index, 1);
  units.doSelect(index, 0);
  EXPECT_EQ(units.ShownItem(180, TenPerCharacter), "м2"_cp);
}

TEST_F(Controls, ListSelectsSilentlyAndReads) {
  ElComboBox list(nullptr);
  list.SetItems("бар\r\nмбар\r\nПа");
  list.onSelect = signals.Point();
  struct Case {
    TData value;
    int selected;
    const char* line;
  };
  auto integer = [](int32_t i) { TData d; MakeInteger(d, i); return d; };
  auto text = [](const char* t) { TData d; MakeText(d, t); return d; };
  // An index out of range, a text that is not a number, or an empty value leaves nothing selected,
  // giving -1 and ""; the text "0" selects index 0.
  const Case cases[] = {
      {integer(1), 1, "мбар"}, {integer(2), 2, "Па"},   {integer(3), -1, ""},
      {integer(-1), -1, ""},   {text("0"), 0, "бар"},  {text("x"), -1, ""},
      {TData{}, -1, ""},
  };
  for (Case c : cases) {
    list.doSelect(c.value, 0);
    TData index, line;
    list.Index(index, 0);
    list.String(line, 0);
    EXPECT_EQ(list.Selected(), c.selected);
    EXPECT_EQ(index.kind, IntegerKind);
    EXPECT_EQ(index.integer, c.selected);
    EXPECT_EQ(line.kind, StringKind);
    EXPECT_EQ(line.text, c.line);
  }
  EXPECT_TRUE(signals.values.empty()) << "doSelect never signals";
}

TEST_F(Controls, UserPickSignalsIndex) {
  ElListBox list(nullptr);
  // The trailing line end adds no item, so there are two items and 5 is out of range.
  list.SetItems("a\r\nb\r\n");
  list.onSelect = signals.Point();
  list.UserPick(1);
  list.UserPick(5);  // no such item
  ASSERT_EQ(signals.values.size(), 1u);
  EXPECT_EQ(signals.values[0].kind, IntegerKind);
  EXPECT_EQ(signals.values[0].integer, 1);
  EXPECT_EQ(list.Selected(), 1);
}

TEST_F(Controls, TabStripSignalsOnlyChanges) {
  ElTabControl tabs(nullptr);
  tabs.SetTabs("Давление\r\nТемпература\r\nПлощадь\r\nМощность");
  tabs.onTabChange = signals.Point();
  EXPECT_EQ(tabs.Selected(), 0);
  // Of these picks only 3 and the closing 0 change the selection: 0 is already selected, the
  // second 3 repeats, and 4 and -1 name no tab.
  for (int pick : {0, 3, 3, 4, -1, 0}) tabs.UserSelectTab(pick);
  ASSERT_EQ(signals.values.size(), 2u);
  EXPECT_EQ(signals.values[0].integer, 3);
  EXPECT_EQ(signals.values[1].integer, 0);
}

TEST_F(Controls, MenuSignalsEveryChoice) {
  ElMenuBar menu(nullptr);
  menu.SetItems("О программе\r\nЛицензионное соглашение");
  menu.onMenuClick = signals.Point();
  // Every choice signals, a repeated one too; 2 is past the two items and sends nothing.
  for (int pick : {1, 1, 2, 0}) menu.UserChoose(pick);
  ASSERT_EQ(signals.values.size(), 3u);
  EXPECT_EQ(signals.values[0].integer, 1);
  EXPECT_EQ(signals.values[1].integer, 1);
  EXPECT_EQ(signals.values[2].integer, 0);
}

TEST_F(Controls, ButtonsCarryTheirValue) {
  ElButton clear(nullptr), digit(nullptr);
  MakeInteger(clear.Data, -1);
  clear.onClick = signals.Point();
  digit.onClick = signals.Point();
  // The clear button carries its integer Data; the digit's Data was never set and arrives as a
  // null value.
  clear.UserClick();
  digit.UserClick();
  ElLinkButton link(nullptr);
  link.onClick = signals.Point();
  link.UserClick();
  ASSERT_EQ(signals.values.size(), 3u);
  EXPECT_EQ(signals.values[0].kind, IntegerKind);
  EXPECT_EQ(signals.values[0].integer, -1);
  EXPECT_EQ(signals.values[1].kind, NullKind);
  EXPECT_EQ(signals.values[2].kind, NullKind);
  EXPECT_EQ(clear.Data.integer, -1) << "a click does not use up the value";
}

TEST_F(Controls, LabelTextRoundTrip) {
  ElLabel label(nullptr);
  TData value;
  MakeReal(value, 2.5);
  label.doText(value, 0);
  TData read;
  label.Text(read, 0);
  EXPECT_EQ(read.kind, StringKind);
  EXPECT_EQ(read.text, "2.5");
}

TEST(ZOrder, BringToFrontRaisesAmongSiblings) {
  ElGroupBox window(nullptr);
  window.SetBounds(0, 0, 470, 354);
  ElGroupBox a(&window), b(&window), c(&window);
  // Children are kept bottom to top, so bringing a to the front moves it last.
  EXPECT_EQ(window.Children(), (std::vector<ElControl*>{&a, &b, &c}));
  TData none;
  a.doBringToFront(none, 0);
  EXPECT_EQ(window.Children(), (std::vector<ElControl*>{&b, &c, &a}));
}

TEST(ZOrder, ControlsBelowTheFrameAreNotShown) {
  ElGroupBox frame(nullptr);
  frame.SetBounds(13, 39, 210, 48);
  ElEdit field(&frame), store(&frame);
  // The field lies within the frame's 210 by 48; the store starts 325 down, past the frame's
  // height, and is not shown.
  field.SetBounds(4, 19, 50, 24);
  store.SetBounds(10, 325, 165, 175);
  EXPECT_TRUE(field.IsShown());
  EXPECT_FALSE(store.IsShown());
}

TEST(ZOrder, APanelIsCoveredOnlyWhenControlsAboveHideAllOfIt) {
  struct Case {
    const char* what;
    std::vector<Bounds> above;  // bottom to top, over the panel at 10, 10, 100 x 50
    bool covered;
  };
  // "One a pixel short" leaves the column at x 109 open, and the gap case leaves x 59. The four
  // quarters together span 0 to 120 by 0 to 70, around the panel's 10 to 110 by 10 to 60.
  const Case cases[] = {
      {"nothing above", {}, false},
      {"the same place", {{10, 10, 100, 50}}, true},
      {"a larger one", {{0, 0, 200, 100}}, true},
      {"one a pixel short", {{10, 10, 99, 50}}, false},
      {"two halves", {{10, 10, 50, 50}, {60, 10, 50, 50}}, true},
      {"two halves with a gap", {{10, 10, 49, 50}, {60, 10, 50, 50}}, false},
      {"four quarters overlapping", {{0, 0, 70, 40}, {50, 0, 70, 40}, {0, 30, 70, 40}, {50, 30, 70, 40}},
       true},
      {"beside it", {{110, 10, 100, 50}}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ElGroupBox window(nullptr);
    window.SetBounds(0, 0, 470, 354);
    ElGroupBox panel(&window);
    panel.SetBounds(10, 10, 100, 50);
    std::vector<std::unique_ptr<ElGroupBox>> others;
    for (const Bounds& b : c.above) {
      others.push_back(std::make_unique<ElGroupBox>(&window));
      others.back()->SetBounds(b.left, b.top, b.width, b.height);
    }
    EXPECT_EQ(panel.IsCovered(), c.covered);
    if (!c.covered) continue;
    if (c.above.size() == 1) {  // hidden, it covers nothing
      others.back()->visible = false;
      EXPECT_FALSE(panel.IsCovered());
      others.back()->visible = true;
    }
    // Once raised above all its siblings, nothing lies over the panel any more.
    panel.BringToFront();
    EXPECT_FALSE(panel.IsCovered());
  }
  ElGroupBox window(nullptr);
  window.SetBounds(0, 0, 470, 354);
  ElGroupBox panel(&window), filling(&window);
  panel.SetBounds(10, 10, 100, 50);
  // Client alignment fills the window even though no bounds were set.
  filling.align = AlignKind::Client;
  EXPECT_TRUE(panel.IsCovered()) << "a control filling the window covers all";
  panel.visible = false;
  EXPECT_FALSE(panel.IsCovered()) << "a hidden control is not covered, only hidden";
}

TEST_F(Controls, ShellOpenGoesThroughThePlatform) {
  test::RecordingPlatform platform;
  SetPlatform(&platform);
  ElShellOpen opener;
  TData none;
  opener.doOpen(none, 0);  // no address: nothing is opened
  opener.Target = "https://example.org/a b;rm -rf ~";
  // The target reaches the platform unchanged, spaces and semicolon included.
  opener.doOpen(none, 0);
  // The platform is uninstalled before the check, since this local platform is destroyed before
  // the fixture's ResetProcess runs.
  SetPlatform(nullptr);
  EXPECT_EQ(platform.opened, std::vector<std::string>{"https://example.org/a b;rm -rf ~"});
}

}  // namespace
}  // namespace kv
