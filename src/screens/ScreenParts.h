// What the panels of a quantity screen show to the front ends and tests:
// an input panel's frame, value field and unit list; a result panel's frame
// and its rows, each a read-only field and its unit label. And the creator
// of a scheme built from a fixed table.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "runtime/ElEdge.h"

namespace kv {

class ElComboBox;
class ElContainer;
class ElExactRow;
class ElControl;
class ElEdit;
class ElGroupBox;
class ElLabel;
class ElQuantityRows;

// The creator, for a container, of scheme class S built from the fixed
// table `plan`: S's constructor takes (container, parent, plan).
template <class S, const auto& plan>
std::unique_ptr<Scheme> CreateFrom(ElContainer* container, ElControl* parent, Scheme*) {
  return std::make_unique<S>(container, parent, plan);
}

struct ResultRow {
  ElEdit* field;
  ElLabel* label;
};

// Base of the input panels: what each of them creates first.
class InputPanelScheme : public InnerScheme {
 public:
  ElGroupBox* frame = nullptr;
  ElEdit* valueField = nullptr;
  ElComboBox* unitList = nullptr;
  // A screen of several quantities: the list of them; nullptr for others.
  ElComboBox* quantityList = nullptr;

 protected:
  using InnerScheme::InnerScheme;
};

// The two ways a row can be computed: the fan-out output that reaches
// it, the link that output holds for the tables' factors, and the row's
// computation from the exact definitions.
struct RowRoute {
  Link* slot;
  Link table;
  ElExactRow* exact;
};

// Base of the result panels.
class ResultPanelScheme : public InnerScheme {
 public:
  ElGroupBox* frame = nullptr;
  std::vector<ResultRow> rows;  // top to bottom
  std::vector<RowRoute> routes;  // of the rows that can be computed exactly
  // What the rows show before anything is computed, by the tables' figures
  // and by the exact definitions, where the two differ (temperature's
  // 0 °С); empty where they do not.
  std::vector<std::string> initialByTables, initialExactly;
  // A screen of several quantities: what lays the rows out for the one
  // shown; nullptr for others.
  ElQuantityRows* quantityRows = nullptr;

 protected:
  using InnerScheme::InnerScheme;
};

}  // namespace kv
