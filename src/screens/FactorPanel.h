// A result panel built from a table of rows: each row is a read-only field
// and its unit label, and shows the value the panel receives either as it
// is or multiplied or divided by the row's factor. The pressure, area and
// power panels are such tables; the temperature panel, whose rows are
// formulas rounded to 0.01, is a scheme of its own.
// Edge: Inputs[0] takes the value and fans it out to the rows, Inputs[1]
// raises the panel.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "elements/ElMath.h"
#include "screens/ScreenParts.h"
#include "screens/UnitCatalog.h"

namespace kv {

class ElContainer;
class ElControl;

// Where a row's factor is kept.
enum class FactorKept : uint8_t {
  None,         // no factor: the row shows the received value itself
  Number,       // the operation's second operand's default (`number`)
  Memory,       // a memory cell holding `text`, read as the first operand
  HiddenField,  // a text-mode field at (75, hiddenTop), 50 x 20, below the
                // frame's bottom, holding `text`, read as the first operand
};

// How a row gets its value from the one received.
struct RowFactor {
  FactorKept kept;
  uint8_t operation;      // MathOperationKind, when there is a factor
  std::string_view text;  // Memory, HiddenField: the factor as text
  double number;          // Number: the factor
  int hiddenTop;          // HiddenField
};

constexpr RowFactor AsReceived() { return {FactorKept::None, 0, {}, 0, 0}; }
constexpr RowFactor Times(double factor) {
  return {FactorKept::Number, MathMultiply, {}, factor, 0};
}
constexpr RowFactor DividedBy(double divisor) {
  return {FactorKept::Number, MathDivide, {}, divisor, 0};
}
constexpr RowFactor TimesMemory(std::string_view factor) {
  return {FactorKept::Memory, MathMultiply, factor, 0, 0};
}
constexpr RowFactor TimesHiddenField(std::string_view factor, int top) {
  return {FactorKept::HiddenField, MathMultiply, factor, 0, top};
}

struct FactorRow {
  std::string_view unit;  // the label's caption (Windows-1251)
  int fieldTop;
  int labelLeft, labelTop, labelWidth;
  RowFactor factor;
  int slot;  // the fan-out output that reaches the row
  int unitIndex = -1;  // the row's unit in its quantity's catalog; -1: none
};

struct FactorPanelPlan {
  std::string_view caption;  // Windows-1251
  int left, top, width, height;
  std::span<const FactorRow> rows;  // top to bottom
  const CatalogQuantity* quantity = nullptr;  // for the rows' exact computation
};

class FactorPanel : public ResultPanelScheme {
 public:
  // Elements in order of creation: the frame, each row's field and label,
  // then for each row its factor's keeper and its operation, the fan-out,
  // last each row's exact computation (with a quantity, for rows with a
  // unit index).
  FactorPanel(ElContainer* container, ElControl* parent, const FactorPanelPlan& plan);
};

}  // namespace kv
