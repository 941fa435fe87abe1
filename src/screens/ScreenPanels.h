// The panels of the quantity screens, screen by screen: an input panel
// each and the result panels, either a scheme of their own or the table of
// a FactorInputPanel or a FactorPanel. A container builds each of them
// (Create<...>, or CreateFrom<panel, table>); QuantityScreen says which and
// where.
#pragma once

#include <span>
#include <string>

#include "screens/FactorInputPanel.h"
#include "screens/FactorPanel.h"
#include "screens/ScreenParts.h"
#include "screens/UnitCatalog.h"

namespace kv {

class ElContainer;
class ElControl;
class ElQuantitySwitch;

}  // namespace kv

namespace kv::pressure {

// Value field, unit list, the hidden list of factors to bar and the
// multiplier that turns the typed value into bar; the restore ends by
// raising the panel.
extern const FactorInputPlan kInputPanel;
// The items of its unit list, CR LF between them.
std::string UnitItems();

// Six rows each of the bar value times a factor kept as text: "Единицы СИ"
// (бар, мбар, мкбар, Па, кПа, МПа) at the right, "Инженерные единицы"
// (мм.рт.ст., ммВС, мВС, кг/мм2, кг/см2, атм) at the left.
extern const FactorPanelPlan kSiUnitsPanel;
extern const FactorPanelPlan kEngineeringUnitsPanel;

}  // namespace kv::pressure

namespace kv::temperature {

// Value field, unit list, the hidden formula list and the formula element
// that turns the typed value into degrees Celsius. Edge: Inputs[0] raises
// the panel, Inputs[1] restores the saved unit and value; Outputs[0]
// carries the Celsius value (Real).
class InputPanel : public InputPanelScheme {
 public:
  InputPanel(ElContainer* container, ElControl* parent, Scheme* owner);
};
// The items of its unit list, CR LF between them.
std::string UnitItems();

// "Температура": five rows showing a Celsius value in five scales, each
// through a formula or an operation of its own and rounded to 0.01. Edge:
// Inputs[0] takes the Celsius value, Inputs[1] raises the panel.
class ResultsPanel : public ResultPanelScheme {
 public:
  ResultsPanel(ElContainer* container, ElControl* parent, Scheme* owner);
};

}  // namespace kv::temperature

namespace kv::area {

// Value field, unit list, the hidden list of factors to square millimetres
// and the multiplier that turns the typed value into square millimetres;
// the restore raises nothing.
extern const FactorInputPlan kInputPanel;
// The items of its unit list, CR LF between them.
std::string UnitItems();

// "Площадь": six rows (мм2, см2, м2, км2, а, га), each the value in mm2
// divided by a number.
extern const FactorPanelPlan kResultsPanel;

}  // namespace kv::area

namespace kv::power {

// Value field, unit list, the hidden list of factors to кал/сек (a text
// resource) and the multiplier that turns the typed value into кал/сек.
// Edge: Inputs[0] raises the panel, Inputs[1] restores the saved unit and
// value; Outputs[0] and then Outputs[1] carry the value in кал/сек (Real)
// after every computation.
class InputPanel : public InputPanelScheme {
 public:
  InputPanel(ElContainer* container, ElControl* parent, Scheme* owner);
};
// The items of its unit list, CR LF between them.
std::string UnitItems();

// Two panels "Мощность", each six rows of the кал/сек value times a number:
// at the left кал/сек, кал/мин, ккал/сек, ккал/мин, Гкал/час, Вт; at the
// right кВт, МВт, Дж/сек, Дж/мин, Дж/час, кДж/час.
extern const FactorPanelPlan kLeftResultsPanel;
extern const FactorPanelPlan kRightResultsPanel;

}  // namespace kv::power

namespace kv::further {

// The quantities of the further screen, in the order of its list.
inline constexpr std::span<const CatalogQuantity* const> kQuantities = kFurtherQuantities;

// Value field and unit list at the input place, and at the right of them,
// where the other tabs show the maker's link button, "Величина": the list
// of quantities. Each quantity keeps its own unit and value
// (ElQuantitySwitch). Edge: Inputs[0] raises both frames, Inputs[1]
// restores the quantity chosen last; Outputs[0] and then Outputs[1] signal
// after every change or switch, for the result panels to compute.
class InputPanel : public InputPanelScheme {
 public:
  InputPanel(ElContainer* container, ElControl* parent, Scheme* owner);
  ElGroupBox* quantityFrame = nullptr;
  ElQuantitySwitch* quantitySwitch = nullptr;
};
// The items of its unit list at first: the first quantity's units.
std::string UnitItems();

// Two panels of six rows, each the value in one unit of the quantity
// shown, computed from the exact definitions; at the left the first half
// of its units, at the right the rest (ElQuantityRows). Edge: Inputs[0]
// lays the rows out for the quantity shown and computes them, Inputs[1]
// raises the panel.
struct ResultsPlan {
  int left, width;  // of the frame; the labels stand 6 pixels right of the fields' end
  int labelLeft;
  bool right;
};
class ResultsPanel : public ResultPanelScheme {
 public:
  ResultsPanel(ElContainer* container, ElControl* parent, const ResultsPlan& plan);
};
extern const ResultsPlan kLeftResults;
extern const ResultsPlan kRightResults;

}  // namespace kv::further
