// Every screen's rows computed from the exact definitions: each row is the
// typed value converted exactly and rounded once (temperature rows then to
// 0.01), for every unit picked; below absolute zero every row is empty;
// routed back to the tables' factors the rows are the tables' again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "elements/ElMath.h"
#include "runtime/Cp1251.h"
#include "runtime/ProcessState.h"
#include "screens/ExactConversion.h"
#include "screens/QuantityScreen.h"
#include "screens/ScreenKit.h"
#include "widgets/ElSimpleControls.h"

namespace kv::test {
namespace {

class ExactRows : public ScreenTest, public ::testing::WithParamInterface<const ScreenPlan*> {
 protected:
  ExactRows() : ScreenTest(*GetParam()) {}

  const CatalogQuantity& Quantity() const { return *GetParam()->quantity; }
  // The rows shown: a screen of several quantities hides those the one
  // shown has no unit for.
  std::vector<std::string> Results() const override {
    std::vector<std::string> texts;
    for (const ResultRow& row : Screen().Rows())
      if (row.field->visible) texts.push_back(row.field->Text());
    return texts;
  }

  // What each row must show for `typed` in the unit at `from`: nothing
  // below absolute zero.
  std::vector<std::string> Expected(const std::string& typed, int from) const {
    std::vector<std::string> texts;
    const CatalogUnit& unit = Quantity().units[static_cast<size_t>(from)];
    if (BelowLowest(Quantity(), unit, Real(typed)))
      return std::vector<std::string>(Results().size(), "");
    for (const ResultRow& row : Screen().Rows()) {
      if (!row.field->visible) continue;  // no unit of the quantity shown
      const CatalogUnit* to = nullptr;
      for (const CatalogUnit& u : Quantity().units)
        if (u.rowLabel == row.label->Caption()) to = &u;
      EXPECT_NE(to, nullptr) << row.label->Caption();
      if (to == nullptr) continue;
      double r = ConvertExactly(unit, *to, Real(typed));
      if (&Quantity() == &catalog::kTemperature) Calculate(MathRoundToStep, r, 0.01, r);
      texts.push_back(RealToText(r));
    }
    return texts;
  }
};

TEST_P(ExactRows, EveryRowIsTheExactValueRoundedOnce) {
  Start();
  Screen().Route(Factors::Exact);
  for (int from = 0; from < static_cast<int>(Quantity().units.size()); ++from) {
    Pick(from);
    for (const std::string typed : {"1", "2.5", "-0.75", "36.6", "123456.789", "0"}) {
      SCOPED_TRACE(std::to_string(from) + " " + typed);
      Type(typed);
      EXPECT_EQ(Results(), Expected(typed, from));
    }
  }
}

TEST_P(ExactRows, TheTablesWayComesBack) {
  Start();
  Pick(0);
  Type("3");
  const std::vector<std::string> table = Results();
  Screen().Route(Factors::Exact);
  Type("3.0");
  Screen().Route(Factors::Table);
  Type("3");
  EXPECT_EQ(Results(), table);
}

INSTANTIATE_TEST_SUITE_P(Screens, ExactRows, ::testing::ValuesIn(kScreenPlans),
                         [](const auto& info) { return std::string(info.param->name); });

// The faults of the tables' figures, mended on the screens themselves.
TEST(ExactRowsShown, RoundFiguresWhereTheTablesMissedThem) {
  struct Case {
    const ScreenPlan* plan;
    int from;
    const char* typed;
    const char* row;  // label, UTF-8
    const char* table;
    const char* exact;
  } cases[] = {
      {&kPowerScreen, 5, "1", "Дж/час", "3600.00477691793", "3600"},
      {&kPressureScreen, 10, "1", "кПа", "98.0661358019849", "98.0665"},
      {&kTemperatureScreen, 0, "0", "K", "273.16", "273.15"},
      {&kTemperatureScreen, 2, "0", "Ранкина", "0.01", "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    ResetProcess();
    InstalledRecordingPlatform platform;
    SetCurrentFactors(Factors::Table);
    ScreenHost host(*c.plan);
    EnableDispatch();
    host.screen.UnitList()->UserPick(c.from);
    auto shown = [&] {
      host.screen.ValueField()->UserEdit(c.typed, 1);
      for (const ResultRow& row : host.screen.Rows())
        if (Cp1251ToUtf8(row.label->Caption()) == c.row) return row.field->Text();
      return std::string("no row");
    };
    EXPECT_EQ(shown(), c.table);
    host.screen.Route(Factors::Exact);
    host.screen.ValueField()->UserEdit("", 0);
    EXPECT_EQ(shown(), c.exact);
    DisableDispatch();
  }
  ResetProcess();
}

// Below absolute zero the temperature rows are empty, in the exact way.
TEST(ExactRowsShown, BelowAbsoluteZeroEveryRowIsEmpty) {
  ResetProcess();
  InstalledRecordingPlatform platform;
  ScreenHost host(kTemperatureScreen);
  EnableDispatch();
  host.screen.Route(Factors::Exact);
  host.screen.UnitList()->UserPick(2);  // K
  host.screen.ValueField()->UserEdit("-1", 2);
  for (const ResultRow& row : host.screen.Rows()) EXPECT_EQ(row.field->Text(), "");
  host.screen.ValueField()->UserEdit("1", 1);
  EXPECT_EQ(host.screen.Rows()[2].field->Text(), "1");
  DisableDispatch();
  ResetProcess();
}

}  // namespace
}  // namespace kv::test
