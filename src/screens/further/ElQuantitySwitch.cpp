// ElQuantitySwitch.
#include "screens/further/ElQuantitySwitch.h"

#include "screens/ShownTexts.h"
#include "settings/SettingsStore.h"
#include "widgets/ElComboBox.h"
#include "widgets/ElEdit.h"

namespace kv {

namespace {

// The single key used in every section: the chosen quantity, each unit and each value are all
// stored under it.
constexpr std::string_view kKey = "DATA";

}  // namespace

// CR LF goes only between items, so one unit gives just its name and no units give an empty
// string.
std::string UnitListItems(const CatalogQuantity& quantity) {
  std::string items;
  for (const CatalogUnit& unit : quantity.units)
    items += (items.empty() ? "" : "\r\n") + ShownListName(unit);
  return items;
}

std::string QuantityListItems(std::span<const CatalogQuantity* const> quantities) {
  std::string items;
  for (const CatalogQuantity* quantity : quantities)
    items += (items.empty() ? "" : "\r\n") + ShownCaption(*quantity);
  return items;
}

ElQuantitySwitch::ElQuantitySwitch(std::span<const CatalogQuantity* const> quantities)
    : quantities_(quantities) {
  // One JoinedIniKeys is made per quantity, in list order, from that quantity's unit and value
  // sections, both under kKey.
  for (int q = 0; q < static_cast<int>(quantities_.size()); ++q)
    records_.push_back(std::make_unique<JoinedIniKeys>(kFileName, UnitSection(q), kKey,
                                                       ValueSection(q), kKey));
}

ElQuantitySwitch::~ElQuantitySwitch() = default;

// The section name is built from the quantity's name, so a quantity named x uses "savt_x". The
// caller must pass an index inside the list.
std::string ElQuantitySwitch::UnitSection(int quantity) const {
  return "savt_" + std::string(quantities_[static_cast<size_t>(quantity)]->name);
}

std::string ElQuantitySwitch::ValueSection(int quantity) const {
  return "savedate_" + std::string(quantities_[static_cast<size_t>(quantity)]->name);
}

void ElQuantitySwitch::doRestore(TData&, uint16_t) {
  // This path only reads the file, so a restore leaves it as it was.
  int32_t chosen = LoadIniInteger(kFileName, kChosenSection, kKey);
  if (chosen < 0 || chosen >= static_cast<int32_t>(quantities_.size())) chosen = 0;
  // The quantity list is selected before Show runs, so the list and the shown quantity agree.
  EmitInteger(selectQuantity, chosen);
  Show(chosen);
}

void ElQuantitySwitch::doPick(TData& data, uint16_t) { Choose(AsIndex(data), true); }

void ElQuantitySwitch::Choose(int quantity, bool saved) {
  // The check comes before the save, so an index outside the list is never written.
  if (quantity < 0 || quantity >= static_cast<int>(quantities_.size())) return;
  if (saved) SaveIniValue(kFileName, kChosenSection, kKey, IntToText(quantity));
  EmitInteger(selectQuantity, quantity);
  Show(quantity);
}

void ElQuantitySwitch::doSave(TData&, uint16_t) {
  // showing_ is true while Show pushes the stored unit and text into the controls. Any change
  // events those raise end here without writing.
  if (showing_ || valueField == nullptr || unitList == nullptr) return;
  // The unit first, as the other screens save theirs.
  SaveIniValue(kFileName, UnitSection(shown_), kKey, IntToText(unitList->Selected()));
  SaveIniValue(kFileName, ValueSection(shown_), kKey, valueField->Text());
}

void ElQuantitySwitch::Show(int quantity) {
  // shown_ is set first, so later saves and language renames use this quantity.
  shown_ = quantity;
  const CatalogQuantity& shown = *quantities_[static_cast<size_t>(quantity)];
  showing_ = true;
  // The items are replaced before the unit index is emitted, so that index selects among this
  // quantity's own units.
  if (unitList != nullptr) unitList->SetItems(UnitListItems(shown));
  int32_t unit = LoadIniInteger(kFileName, UnitSection(quantity), kKey);
  // A stored unit outside this quantity's list falls back to 0. For example, a stored 7 for a
  // quantity of 4 units becomes 0.
  if (unit < 0 || unit >= static_cast<int32_t>(shown.units.size())) unit = 0;
  EmitInteger(selectUnit, unit);
  EmitText(showText, LoadIniString(kFileName, ValueSection(quantity), kKey));
  // showing_ is cleared before onShow fires, so edits made from now on are saved again.
  showing_ = false;
  EmitNull(onShow);
}

}  // namespace kv
