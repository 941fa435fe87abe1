// The further screen: one quantity of its list at a time, each keeping its
// own unit and value through switches and restarts, the rows following
// the quantity shown, and nothing written before the user does something.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screens/ExactConversion.h"
#include "screens/ScreenPanels.h"
#include "screens/ScreenKit.h"
#include "screens/ShownTexts.h"
#include "runtime/Language.h"
#include "screens/further/ElQuantitySwitch.h"
#include "widgets/ElSimpleControls.h"

namespace kv::test {
namespace {

using Texts = std::vector<std::string>;

class FurtherScreen : public ScreenTest {
 protected:
  FurtherScreen() : ScreenTest(kFurtherScreen) {}
  void Built() override {
    input = Screen().Panel<further::InputPanel>(PanelPlace::Input);
    ASSERT_NE(input, nullptr);
  }

  void Choose(int quantity) { input->quantityList->UserPick(quantity); }
  int Chosen() const { return input->quantityList->Selected(); }

  // The rows shown, left panel's then right panel's: their labels, and
  // their texts.
  Texts ShownLabels() const {
    Texts labels;
    for (const ResultRow& row : Screen().Rows())
      if (row.field->visible) labels.push_back(row.label->Caption());
    return labels;
  }
  Texts Results() const override {
    Texts texts;
    for (const ResultRow& row : Screen().Rows())
      if (row.field->visible) texts.push_back(row.field->Text());
    return texts;
  }

  // What the rows show for `typed` in unit `unit` of `quantity`: every unit
  // of the quantity in order, from the exact definitions.
  static Texts Expected(int quantity, int unit, const std::string& typed) {
    const CatalogQuantity& q = *further::kQuantities[static_cast<size_t>(quantity)];
    Texts texts;
    for (const CatalogUnit& to : q.units)
      texts.push_back(RealToText(ConvertExactly(q.units[static_cast<size_t>(unit)], to,
                                                Real(typed))));
    return texts;
  }
  static Texts Labels(int quantity) {
    Texts labels;
    for (const CatalogUnit& unit : further::kQuantities[static_cast<size_t>(quantity)]->units)
      labels.emplace_back(unit.rowLabel);
    return labels;
  }

  further::InputPanel* input = nullptr;
};

// Every quantity of the list: chosen, a unit picked and a value typed, the
// rows show every unit of it, labelled, and the three sections hold the
// choice; after a restart it comes back as it was.
TEST_F(FurtherScreen, EveryQuantityConvertsAndComesBack) {
  const std::span<const CatalogQuantity* const> quantities = further::kQuantities;
  for (int q = 0; q < static_cast<int>(quantities.size()); ++q) {
    const CatalogQuantity& quantity = *quantities[static_cast<size_t>(q)];
    SCOPED_TRACE(std::string(quantity.name));
    const int unit = static_cast<int>(quantity.units.size()) - 1;
    Start();
    Choose(q);
    EXPECT_EQ(unitList->Items().size(), quantity.units.size());
    EXPECT_EQ(unitList->Items().front(), quantity.units.front().listName);
    EXPECT_EQ(ShownLabels(), Labels(q));
    Pick(unit);
    Type("2.5");
    EXPECT_EQ(Results(), Expected(q, unit, "2.5"));
    EXPECT_EQ(Screen().ResultPanel(PanelPlace::LeftResults)->frame->Caption, quantity.caption);
    ExpectSaved(settings, "savq", std::to_string(q).c_str());
    ExpectSaved(settings, ("savt_" + std::string(quantity.name)).c_str(),
                std::to_string(unit).c_str());
    ExpectSaved(settings, ("savedate_" + std::string(quantity.name)).c_str(), "2.5");
    Restart();
    EXPECT_EQ(Chosen(), q);
    EXPECT_EQ(Unit(), unit);
    EXPECT_EQ(Field(), "2.5");
    EXPECT_EQ(ShownLabels(), Labels(q));
    EXPECT_EQ(Results(), Expected(q, unit, "2.5"));
    Stop();
  }
}

// Switching keeps each quantity's own value and unit: a table of steps, each
// choosing a quantity and perhaps typing or picking there, and what the
// screen shows after it.
TEST_F(FurtherScreen, SwitchingKeepsEachQuantitysValue) {
  struct Step {
    int quantity;
    int pick;           // -1: none
    const char* type;   // nullptr: nothing typed
    const char* field;  // shown afterwards
    int unit;           // shown afterwards
  };
  const Step steps[] = {
      {0, 1, "3", "3", 1},        // length: 3 km
      {1, -1, "7", "7", 0},       // mass: 7 kg
      {0, -1, nullptr, "3", 1},   // back to length: still 3 km
      {1, 3, nullptr, "7", 3},    // mass: 7 t
      {2, -1, nullptr, "", 0},    // volume: never typed
      {1, -1, nullptr, "7", 3},   // mass: 7 t again
      {0, -1, "", "", 1},         // length emptied
      {1, -1, nullptr, "7", 3},
      {0, -1, nullptr, "", 1},
  };
  Start();
  for (size_t i = 0; i < std::size(steps); ++i) {
    const Step& step = steps[i];
    SCOPED_TRACE("step " + std::to_string(i));
    Choose(step.quantity);
    if (step.pick >= 0) Pick(step.pick);
    if (step.type != nullptr) Type(step.type);
    EXPECT_EQ(Field(), step.field);
    EXPECT_EQ(Unit(), step.unit);
    EXPECT_EQ(Results(), Expected(step.quantity, step.unit, *step.field ? step.field : "0"));
  }
  // And so after a restart, on the quantity chosen last.
  Restart();
  EXPECT_EQ(Chosen(), 0);
  EXPECT_EQ(Field(), "");
  Choose(1);
  EXPECT_EQ(Field(), "7");
  EXPECT_EQ(Unit(), 3);
}

// Starting and looking writes nothing: the sections come only once the user
// chooses a quantity, picks a unit or types.
TEST_F(FurtherScreen, NothingIsWrittenUntilTheUserActs) {
  Start();
  Restart();
  EXPECT_FALSE(settings.FileExists());
  Choose(0);
  ExpectSaved(settings, "savq", "0");
  ExpectSaved(settings, "savt_length", nullptr);
  Pick(2);
  ExpectSaved(settings, "savt_length", "2");
  ExpectSaved(settings, "savedate_length", "");
}

// A damaged choice of quantity starts on the first; a damaged unit of a
// quantity reads as its first unit.
TEST_F(FurtherScreen, ADamagedFileStartsOnTheFirst) {
  const char* files[] = {"[savq]\r\nDATA=99\r\n", "[savq]\r\nDATA=-1\r\n", "[savq]\r\nDATA=x\r\n"};
  for (const char* file : files) {
    WithSavedFile(file, [&](const RecordingPlatform&) {
      EXPECT_EQ(Chosen(), 0) << file;
      EXPECT_EQ(ShownLabels(), Labels(0));
    });
  }
  WithSavedFile("[savq]\r\nDATA=1\r\n[savt_mass]\r\nDATA=40\r\n[savedate_mass]\r\nDATA=2\r\n",
                [&](const RecordingPlatform&) {
                  EXPECT_EQ(Chosen(), 1);
                  EXPECT_EQ(Unit(), 0);
                  EXPECT_EQ(Results(), Expected(1, 0, "2"));
                });
}

// A switch of language while a quantity other than the first is shown: the
// unit list, the rows and the frame speak the new language for that
// quantity, and the unit picked and the value typed stay; back in Russian,
// the screen is as it was.
TEST_F(FurtherScreen, ALanguageSwitchKeepsTheQuantityShown) {
  Start();
  Choose(1);  // mass, whose list is shorter than the first quantity's
  const int last = static_cast<int>(further::kQuantities[1]->units.size()) - 1;
  Pick(last);
  Type("7");
  const Texts results = Results();
  const Texts items = unitList->Items();
  SetLanguage(Language::English);
  Texts english;
  for (const CatalogUnit& unit : further::kQuantities[1]->units)
    english.push_back(EnglishSymbol(unit));
  EXPECT_EQ(ShownLabels(), english);
  EXPECT_EQ(unitList->Items().size(), items.size());
  EXPECT_EQ(unitList->Items().back(), EnglishListName(further::kQuantities[1]->units.back()));
  EXPECT_EQ(Screen().ResultPanel(PanelPlace::LeftResults)->frame->Caption,
            further::kQuantities[1]->english);
  EXPECT_EQ(input->quantityList->Items()[1], further::kQuantities[1]->english);
  EXPECT_EQ(Unit(), last);
  EXPECT_EQ(Field(), "7");
  EXPECT_EQ(Results(), results);
  SetLanguage(Language::Russian);
  EXPECT_EQ(ShownLabels(), Labels(1));
  EXPECT_EQ(unitList->Items(), items);
  EXPECT_EQ(Unit(), last);
}

}  // namespace
}  // namespace kv::test
