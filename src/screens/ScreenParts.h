// What the panels of a quantity screen show to the front ends and tests:
// the rows of a result panel, each a read-only field and its unit label.
#pragma once

#include <vector>

namespace kv {

class ElEdit;
class ElLabel;

struct ResultRow {
  ElEdit* field;
  ElLabel* label;
};

}  // namespace kv
