// ElQuantitySwitch: the state of a screen that shows one quantity of a list
// at a time, each with a unit and a typed value of its own. It fills the
// unit list and the value field with the chosen quantity's, and keeps them
// in "save.ft": the quantity chosen in section "savq", each quantity's unit
// and value in sections "savt_<name>" and "savedate_<name>" (key "DATA",
// the name the command line's). Nothing is written until the user picks a
// quantity, a unit or types a value, so a file of a user who never chose
// stays as it was.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/Core.h"
#include "runtime/Scheme.h"
#include "screens/UnitCatalog.h"

namespace kv {

class ElComboBox;
class ElEdit;
class JoinedIniKeys;

class ElQuantitySwitch : public Element {
 public:
  explicit ElQuantitySwitch(std::span<const CatalogQuantity* const> quantities);
  ~ElQuantitySwitch() override;

  // Action: shows the quantity chosen last (0 when none was, or the file
  // names one outside the list) with its own unit and value; writes
  // nothing.
  void doRestore(TData& data, uint16_t index);
  // Action: the user picked quantity AsIndex(value): it is shown and the
  // choice is saved. An index outside the list changes nothing.
  void doPick(TData& data, uint16_t index);
  // Shows `quantity` (an index outside the list changes nothing), its
  // choice saved when `saved` (a user's pick) or not (a look from outside).
  void Choose(int quantity, bool saved);
  // Action: the value field's text and the unit list's choice are saved as
  // those of the quantity shown (unless the switch itself set them).
  void doSave(TData& data, uint16_t index);

  int Shown() const { return shown_; }
  // The sections of quantity `quantity`'s unit and value.
  std::string UnitSection(int quantity) const;
  std::string ValueSection(int quantity) const;

  static constexpr std::string_view kFileName = "save.ft";
  static constexpr std::string_view kChosenSection = "savq";

  ElEdit* valueField = nullptr;
  ElComboBox* unitList = nullptr;
  Link selectQuantity;  // the quantity list's doSelect
  Link selectUnit;      // the unit list's doSelect
  Link showText;        // the value field's doText
  Link onShow;          // event: a quantity is shown; its rows follow it and compute

 private:
  void Show(int quantity);

  std::span<const CatalogQuantity* const> quantities_;
  std::vector<std::unique_ptr<JoinedIniKeys>> records_;  // each quantity's unit and value
  int shown_ = 0;
  bool showing_ = false;
};

// The items of a quantity's unit list: its units' list names, CR LF between.
std::string UnitListItems(const CatalogQuantity& quantity);
// The items of a list of quantities: their captions, CR LF between.
std::string QuantityListItems(std::span<const CatalogQuantity* const> quantities);

}  // namespace kv
