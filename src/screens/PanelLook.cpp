// Places, colours and fonts of the screens' panels.
#include "screens/PanelLook.h"

#include "widgets/ElComboBox.h"
#include "widgets/ElEdit.h"
#include "widgets/ElListBox.h"
#include "widgets/ElSimpleControls.h"

namespace kv {
namespace {

// The values are written 0xBBGGRR, which is why kBlue sets only the top byte.
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kBlack = 0x000000;
constexpr uint32_t kBlue = 0xFF0000;
constexpr uint32_t kInputGreen = 0xC0DCC0;
constexpr uint32_t kResultBlue = 0xF0CAA6;

// The items are separated by CR LF with none after the last, so {a, b} gives "a\r\nb" and an empty
// span gives "".
template <class Field>
std::string JoinLines(std::span<const InputUnit> units, Field field) {
  std::string lines;
  for (const InputUnit& unit : units) {
    if (!lines.empty()) lines += "\r\n";
    lines += unit.*field;
  }
  return lines;
}

}  // namespace

// Names and factors are joined from the same span, so line i of each list belongs to the same
// unit.
std::string UnitNames(std::span<const InputUnit> units) {
  return JoinLines(units, &InputUnit::name);
}

std::string UnitFactors(std::span<const InputUnit> units) {
  return JoinLines(units, &InputUnit::factor);
}

void SetFrameLook(ElGroupBox* frame, int left, int top, int width, int height,
                  std::string_view caption) {
  frame->SetBounds(left, top, width, height);
  frame->SetCaption(caption);
  frame->color = kWhite;
  frame->SetFont("MS Sans Serif", 10, true, kBlack);
  frame->accessibleName = caption;
}

void SetValueFieldLook(ElEdit* field, int top, std::string_view panelCaption) {
  field->SetBounds(4, top, 50, 24);
  // The field starts at "0" and accepts numbers only, so the multiplier always reads a number.
  field->SetText("0");
  field->NumberMode = true;
  field->color = kInputGreen;
  field->SetFont("MS Sans Serif", 10, true, kBlack);
  field->border = BorderKind::Sunken;
  field->accessibleName = panelCaption;
}

void SetUnitListLook(ElComboBox* list, int top, std::string_view panelCaption) {
  list->SetBounds(55, top, 150, 21);
  list->color = kInputGreen;
  list->SetFont("MS Sans Serif", 10, true, kBlack);
  list->accessibleName = panelCaption;
}

void SetFactorListLook(ElListBox* list) {
  // Top 325 lies below every frame's bottom, so the list holds factors but is never seen.
  list->SetBounds(10, 325, 165, 175);
  list->color = ColorWindow;
  list->SetFont("MS Sans Serif", 8, false, kBlack);
}

void SetResultRowLook(const ResultRow& row, int fieldTop, int labelLeft, int labelTop,
                      int labelWidth, std::string_view unit) {
  row.field->SetBounds(10, fieldTop, 130, 20);
  row.field->SetText("0");
  // Result fields are read-only and are filled only by the panel's operations.
  row.field->ReadOnly = true;
  row.field->color = kResultBlue;
  row.field->SetFont("MS Sans Serif", 10, true, kBlue);
  row.field->border = BorderKind::Sunken;
  row.field->accessibleName = unit;
  row.label->SetBounds(labelLeft, labelTop, labelWidth, 17);
  row.label->SetCaption(unit);
  row.label->AutoSize = true;
  row.label->color = kWhite;
  row.label->SetFont("MS Sans Serif", 10, true, kBlack);
}

}  // namespace kv
