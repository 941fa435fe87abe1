// What a view gives its control again: only a change, but always the first
// value unless the control shows it from the start, and again after the user
// may have changed what the control shows.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "widgets/Drawn.h"

namespace kv {
namespace {

// One step: Update with `value` (and whether it must draw), or Forget.
struct Step {
  std::optional<std::string> value;  // nullopt: Forget
  bool draws = false;
};

struct DrawnCase {
  const char* name;
  std::optional<std::string> shownAtStart;
  std::vector<Step> steps;
};

const DrawnCase kCases[] = {
    {"FirstDrawsEvenTheEmptyText", std::nullopt, {{"", true}, {"", false}}},
    {"ShownAtStartDrawsOnlyAChange", "", {{"", false}, {"a", true}, {"a", false}}},
    {"EveryChangeDrawsOnce", std::nullopt, {{"a", true}, {"b", true}, {"b", false}, {"a", true}}},
    {"ForgottenDrawsTheSameAgain", "a", {{"a", false}, {std::nullopt}, {"a", true}, {"a", false}}},
};

class DrawnTest : public ::testing::TestWithParam<DrawnCase> {};

TEST_P(DrawnTest, DrawsWhatTheControlDoesNotShow) {
  const DrawnCase& c = GetParam();
  Drawn<std::string> drawn = c.shownAtStart ? Drawn<std::string>(*c.shownAtStart)
                                            : Drawn<std::string>();
  for (size_t i = 0; i < c.steps.size(); ++i) {
    const Step& step = c.steps[i];
    if (!step.value) {
      drawn.Forget();
      continue;
    }
    EXPECT_EQ(drawn.Update(*step.value), step.draws) << "step " << i;
    EXPECT_EQ(drawn.Value(), *step.value) << "step " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Sequences, DrawnTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kv
