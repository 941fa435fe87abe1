// The look shared by the panels of the pressure, area and power screens:
// the pressure screen sets the pattern (frames, value field, unit list,
// hidden factor list, result rows) and the other two follow it.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "screens/ScreenParts.h"
#include "screens/UnitCatalog.h"

namespace kv {

class ElComboBox;
class ElEdit;
class ElGroupBox;
class ElListBox;

// One item of an input unit list: its name and the text of its factor to
// the screen's base unit.
struct InputUnit {
  std::string_view name;
  std::string_view factor;
};

// The list items of a quantity's units with their tables' factors to the
// chain unit.
template <std::size_t N>
constexpr std::array<InputUnit, N> InputUnits(const CatalogUnit (&units)[N]) {
  std::array<InputUnit, N> items;
  for (std::size_t i = 0; i < N; ++i) items[i] = {units[i].listName, units[i].table.in};
  return items;
}

// The names, or the factors, joined by CR LF: the items of a list.
std::string UnitNames(std::span<const InputUnit> units);
std::string UnitFactors(std::span<const InputUnit> units);

// A panel frame: white, "MS Sans Serif" 10 bold black, no border beyond
// the group box's own line; screen readers hear the caption.
void SetFrameLook(ElGroupBox* frame, int left, int top, int width, int height,
                  std::string_view caption);
// The value field at (4, top), 50 x 24: text "0", number mode, editable,
// sunken, named after its panel.
void SetValueFieldLook(ElEdit* field, int top, std::string_view panelCaption);
// The unit list at (55, top), 150 x 21, named after its panel.
void SetUnitListLook(ElComboBox* list, int top, std::string_view panelCaption);
// The factor list at 10, 325, 165 x 175: below its frame's bottom, so it
// is never seen and only keeps the factors.
void SetFactorListLook(ElListBox* list);
// A result row: the read-only field at (10, fieldTop), 130 x 20, named by
// its unit, and the unit label at (labelLeft, labelTop), labelWidth x 17.
void SetResultRowLook(const ResultRow& row, int fieldTop, int labelLeft, int labelTop,
                      int labelWidth, std::string_view unit);

}  // namespace kv
