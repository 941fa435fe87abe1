// The window rules on the real main scheme, against the keyboard table every
// front end's views are checked with (keyboard-table.txt): the Tab order of
// each tab, the calculator's keys, the tab-switching step and the labels
// that only caption a field; and on small trees, the rows and what waits.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "KeyboardTable.h"
#include "runtime/Cp1251.h"
#include "runtime/ProcessState.h"
#include "shell/MainWindowScheme.h"
#include "shell/Program.h"
#include "support/MainWindowLayout.h"
#include "support/RecordingPlatform.h"
#include "widgets/ElEdit.h"
#include "widgets/ElForm.h"
#include "widgets/ElSimpleControls.h"
#include "widgets/WindowRules.h"

namespace kv {
namespace {

// What a screen reader names a control by, UTF-8.
std::string NameOf(const ElControl* control) {
  // The model's accessible name comes first; buttons and link buttons fall back to their caption,
  // and each is converted from Windows-1251. Any other control gets a placeholder, so a missing
  // name still shows up in the compared list.
  if (!control->accessibleName.empty()) return Cp1251ToUtf8(control->accessibleName);
  if (auto* button = dynamic_cast<const ElButton*>(control)) return Cp1251ToUtf8(button->Caption());
  if (auto* link = dynamic_cast<const ElLinkButton*>(control)) return Cp1251ToUtf8(link->Caption);
  return "<unnamed>";
}

class WindowRules : public ::testing::Test {
 protected:
  // Members are built in the order they are declared, so the recording platform is installed
  // before BuildMainScheme runs. ResetProcess in the destructor clears the process state so the
  // next test builds its scheme afresh.
  WindowRules() : scheme(BuildMainScheme()) { StartMainScheme(); }
  ~WindowRules() override { ResetProcess(); }

  test::InstalledRecordingPlatform platform;
  MainWindowScheme& scheme;
};

TEST_F(WindowRules, TabGoesThroughEachTabAsTheTableSays) {
  const std::vector<test::TabReadingOrder> orders = test::ReadingOrders();
  ASSERT_FALSE(orders.empty());
  // Each table entry names a tab by its caption and lists the screen-reader names that Tab must
  // reach on it, in order.
  for (const test::TabReadingOrder& c : orders) {
    SCOPED_TRACE(c.caption);
    const int tab = test::TabCaptioned(scheme, c.caption);
    // A negative result means no tab carries that caption.
    ASSERT_GE(tab, 0);
    scheme.tabStrip->UserSelectTab(tab);
    const std::vector<ElControl*> order = TabOrder(*scheme.mainWindow);
    ASSERT_FALSE(order.empty());
    // The chain of each tab starts at its value field.
    EXPECT_EQ(order.front(), scheme.mainWindow->FrontValueField()) << "from the value field on";
    std::vector<std::string> names;
    for (const ElControl* control : order) names.push_back(NameOf(control));
    EXPECT_EQ(names, c.order);
  }
}

// A toolkit that keeps one chain gets every panel's controls, the covered
// ones too, in the same order as those Tab meets now.
TEST_F(WindowRules, TheWholeChainHoldsTheChainOfNowInItsOrder) {
  for (int tab = 0; tab < static_cast<int>(scheme.tabStrip->Tabs().size()); ++tab) {
    SCOPED_TRACE(tab);
    scheme.tabStrip->UserSelectTab(tab);
    const std::vector<ElControl*> now = TabOrder(*scheme.mainWindow);
    std::vector<ElControl*> whole = TabOrder(*scheme.mainWindow, TabChain::Whole);
    // The covered panels of the other tabs add their controls, so the whole chain must be strictly
    // longer.
    EXPECT_GT(whole.size(), now.size());
    // This keeps only the controls that Tab meets now. If they are still in the same order, the
    // present chain is an ordered subsequence of the whole one.
    std::erase_if(whole, [&now](ElControl* c) {
      return std::find(now.begin(), now.end(), c) == now.end();
    });
    EXPECT_EQ(whole, now);
  }
}

TEST_F(WindowRules, TheCalculatorsKeysPressTheButtonsTheTableSays) {
  scheme.tabStrip->UserSelectTab(AreaTab);
  ElControl* display = nullptr;
  // The display is found by its screen-reader name; if several controls match, the last one wins.
  for (ElControl* control : TabOrder(*scheme.mainWindow))
    if (NameOf(control) == "Дисплей калькулятора") display = control;
  ASSERT_NE(display, nullptr);
  ElControl* panel = CalculatorAround(display);
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(IsCalculatorPanel(*panel));
  // CalculatorAround climbs from a control to its calculator panel, and gives nullptr when no
  // calculator encloses it.
  EXPECT_EQ(CalculatorAround(scheme.mainWindow->FrontValueField()), nullptr)
      << "the input panel is no calculator";
  const std::vector<test::CalculatorKeyCase> keys = test::CalculatorKeys();
  ASSERT_FALSE(keys.empty());
  for (const test::CalculatorKeyCase& c : keys) {
    SCOPED_TRACE(c.key);
    // The entries "Enter", "Escape" and "Delete" pick their key kinds. Any other entry is a
    // character key whose character is the entry's first byte, read as unsigned. For example, "+"
    // gives U'+', which is 0x2B.
    CalculatorKey key = CalculatorKey::Character;
    if (c.key == "Enter") key = CalculatorKey::Enter;
    if (c.key == "Escape") key = CalculatorKey::Escape;
    if (c.key == "Delete") key = CalculatorKey::Delete;
    const char32_t character =
        key == CalculatorKey::Character ? static_cast<unsigned char>(c.key[0]) : 0;
    const ElButton* button = CalculatorButton(*panel, key, character);
    // A key with no button must match an empty caption in the table.
    EXPECT_EQ(button != nullptr ? Cp1251ToUtf8(button->Caption()) : std::string(), c.caption);
  }
  // A digit from outside ASCII gets no caption.
  EXPECT_EQ(CalculatorCaption(CalculatorKey::Character, U'\u0663'), "")
      << "an Arabic-Indic three";
}

TEST_F(WindowRules, TheTabStepGoesRoundBothWays) {
  const int count = static_cast<int>(scheme.tabStrip->Tabs().size());
  ASSERT_GE(count, 2);
  struct Case {
    int from;
    int by;
    int to;
  };
  // The step wraps at both ends. With count 4, the cases are {0,1,1}, {3,1,0}, {0,-1,3}, {1,-1,0}
  // and {3,-1,2}.
  const Case cases[] = {
      {0, 1, 1}, {count - 1, 1, 0}, {0, -1, count - 1}, {1, -1, 0}, {count - 1, -1, count - 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from << " by " << c.by);
    scheme.tabStrip->UserSelectTab(c.from);
    EXPECT_EQ(StepTab(*scheme.tabStrip, c.by), c.to);
  }
  ElTabControl empty(nullptr);
  // A tab strip with no tabs has nowhere to step, so the result is -1.
  EXPECT_EQ(StepTab(empty, 1), -1);
}

// Every result row's unit label captions its field; no other label does.
TEST_F(WindowRules, AUnitLabelCaptionsTheResultFieldOfItsRow) {
  for (int tab = 0; tab < static_cast<int>(scheme.tabStrip->Tabs().size()); ++tab) {
    SCOPED_TRACE(tab);
    scheme.tabStrip->UserSelectTab(tab);
    int captions = 0;
    for (ElControl* panel : scheme.mainWindow->Children()) {
      // Only the panels of the selected tab are looked at.
      if (panel->IsCovered()) continue;
      for (ElControl* control : panel->Children()) {
        auto* label = dynamic_cast<ElLabel*>(control);
        if (label == nullptr) continue;
        const ElEdit* field = FieldCaptionedBy(*label);
        if (field == nullptr) continue;
        ++captions;
        // A label that captions a field gives that field its accessible name. The field is
        // read-only and is never the value field.
        EXPECT_TRUE(field->ReadOnly);
        EXPECT_EQ(field->accessibleName, label->Caption());
        EXPECT_NE(field, scheme.mainWindow->FrontValueField());
      }
    }
    EXPECT_GT(captions, 0);
  }
}

// Small trees: the rows' tolerance, the column order of the panels, what
// waits. A form built here leaves its start routine in the start-up list:
// the reset empties it.
class WindowRulesOnATree : public ::testing::Test {
 protected:
  ~WindowRulesOnATree() override { ResetProcess(); }
};

TEST_F(WindowRulesOnATree, RowsAreCutWithinTheTolerance) {
  ElForm form(nullptr);
  ElGroupBox panel(&form);
  ElButton a(&panel), b(&panel), c(&panel), d(&panel);
  // The rows are measured from a's top, which is 10. b lies at 10 + kRowTolerance - 1, so it joins
  // that row and, being further left (x 10 against 50), comes before a. c lies exactly at the
  // tolerance, so it starts the next row, and d lies further down still. The result does not
  // depend on the order the controls are passed in.
  a.SetBounds(50, 10, 10, 10);
  b.SetBounds(10, 10 + kRowTolerance - 1, 10, 10);  // a pixel lower: the same row
  c.SetBounds(30, 10 + kRowTolerance, 10, 10);      // the next row
  d.SetBounds(0, 40, 10, 10);
  EXPECT_EQ(ByRows({&d, &c, &a, &b}), (std::vector<ElControl*>{&b, &a, &c, &d}));
}

TEST_F(WindowRulesOnATree, PanelsColumnByColumnThenTheOthersThenTheTabStrip) {
  ElForm form(nullptr);
  form.SetBounds(0, 0, 400, 300);
  ElTabControl strip(&form);
  ElLinkButton link(&form);
  // The panels are created in the reverse of their reading order, so the order can only come from
  // their places. The left column is read top to bottom (y 30, then 130), then the right column at
  // x 200. After the panels come the other controls (the link), and the tab strip comes last even
  // though it lies at the top.
  ElGroupBox right(&form), lowerLeft(&form), upperLeft(&form);
  strip.SetBounds(0, 0, 400, 20);
  link.SetBounds(300, 0, 80, 20);
  right.SetBounds(200, 30, 200, 200);
  lowerLeft.SetBounds(0, 130, 200, 100);
  upperLeft.SetBounds(0, 30, 200, 100);
  ElButton inRight(&right), inLower(&lowerLeft), inUpper(&upperLeft);
  for (ElButton* b : {&inRight, &inLower, &inUpper}) b->SetBounds(5, 5, 20, 20);
  // The label takes no Tab, so it never appears in a Tab order, while its panel still does in the
  // reading order.
  ElLabel label(&upperLeft);  // takes no Tab
  label.SetBounds(0, 0, 10, 10);
  EXPECT_EQ(WindowReadingOrder(form),
            (std::vector<ElControl*>{&upperLeft, &lowerLeft, &right, &link, &strip}));
  EXPECT_EQ(TabOrder(form), (std::vector<ElControl*>{&inUpper, &inLower, &inRight, &link, &strip}));
  // A disabled button leaves the chain of the present moment but keeps its place in the whole
  // chain.
  inLower.enabled = false;
  EXPECT_EQ(TabOrder(form), (std::vector<ElControl*>{&inUpper, &inRight, &link, &strip}));
  EXPECT_EQ(TabOrder(form, TabChain::Whole),
            (std::vector<ElControl*>{&inUpper, &inLower, &inRight, &link, &strip}));
}

TEST_F(WindowRulesOnATree, OnlyAMainWindowsCoveredPanelsWait) {
  ElForm main(nullptr);
  main.SetBounds(0, 0, 400, 300);
  // "over" is created after "under" at the same place, so it lies on top and covers "under", which
  // then waits. "beside" overlaps nothing.
  ElGroupBox under(&main), over(&main), beside(&main);
  under.SetBounds(0, 0, 100, 100);
  over.SetBounds(0, 0, 100, 100);
  beside.SetBounds(200, 0, 100, 100);
  EXPECT_TRUE(WaitsUntilShown(under));
  EXPECT_FALSE(WaitsUntilShown(over));
  EXPECT_FALSE(WaitsUntilShown(beside));
  // The owned form has the same layout of one panel over another, but since it is an owned window
  // its covered panel does not wait.
  ElForm owned(&main);
  ElGroupBox ownedUnder(&owned), ownedOver(&owned);
  ownedUnder.SetBounds(0, 0, 100, 100);
  ownedOver.SetBounds(0, 0, 100, 100);
  EXPECT_FALSE(WaitsUntilShown(ownedUnder)) << "an owned window is made whole";
}

}  // namespace
}  // namespace kv
