#include "web/PageAddress.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdlib>

#include "runtime/Cp1251.h"
#include "screens/further/ElQuantitySwitch.h"
#include "shell/MainWindowScheme.h"
#include "widgets/ElComboBox.h"
#include "widgets/ElEdit.h"
#include "widgets/ElListControl.h"
#include "widgets/ElSimpleControls.h"
#include "web/ViewBuilder.h"

namespace kv {

namespace {

constexpr std::string_view kUnitKey = "unit";

MainWindowScheme* addressScheme = nullptr;
const WindowViews* addressViews = nullptr;

// The page's address as lines of "name\tvalue" (kvalon-dom.js reads its
// syntax).
EM_JS(char*, PageAddressLines, (int atStart), {
  var lines = KvDom.addressLines(atStart != 0);
  var size = lengthBytesUTF8(lines) + 1;
  var out = _malloc(size);
  stringToUTF8(lines, out, size);
  return out;
});

// Where the quantity named `name` is shown: its tab (-1: none) and, on a
// tab of several quantities, its place in the tab's list (else -1).
struct Shown {
  int tab = -1;
  int quantity = -1;
};

Shown TabOf(const MainWindowScheme& scheme, std::string_view name) {
  const auto screens = scheme.Screens();
  for (size_t tab = 0; tab < screens.size(); ++tab) {
    const auto quantities = screens[tab].Quantities();
    if (quantities.size() == 1) {
      if (screens[tab].Name() == name) return {static_cast<int>(tab), -1};
      continue;
    }
    for (size_t q = 0; q < quantities.size(); ++q)
      if (quantities[q]->name == name) return {static_cast<int>(tab), static_cast<int>(q)};
  }
  return {};
}

// The name of what a tab shows: its screen's, or on a tab of several
// quantities the one chosen.
std::string_view ShownName(const QuantityScreen& screen) {
  const auto quantities = screen.Quantities();
  const ElComboBox* list = screen.InputPanel()->quantityList;
  if (quantities.size() == 1 || list == nullptr) return screen.Name();
  const int chosen = list->Selected();
  if (chosen < 0 || chosen >= static_cast<int>(quantities.size())) return screen.Name();
  return quantities[static_cast<size_t>(chosen)]->name;
}

}  // namespace

AddressPairs PairsFromLines(std::string_view lines) {
  AddressPairs pairs;
  while (!lines.empty()) {
    const size_t end = std::min(lines.find('\n'), lines.size());
    const std::string_view line = lines.substr(0, end);
    lines.remove_prefix(std::min(end + 1, lines.size()));
    const size_t tab = line.find('\t');
    if (tab == std::string_view::npos) {
      pairs.emplace_back(line, "");
    } else {
      pairs.emplace_back(line.substr(0, tab), line.substr(tab + 1));
    }
  }
  return pairs;
}

bool OpenAddress(MainWindowScheme& scheme, const AddressPairs& pairs) {
  Shown shown;
  const std::string* value = nullptr;
  const std::string* unit = nullptr;
  for (const auto& [name, text] : pairs) {
    if (name == kUnitKey) {
      if (unit == nullptr) unit = &text;
    } else if (shown.tab < 0) {
      shown = TabOf(scheme, name);
      if (shown.tab >= 0) value = &text;
    }
  }
  const int tab = shown.tab;
  if (tab < 0 || unit == nullptr) return false;

  // The value as the field takes it from the keyboard: ',' is '.', and
  // only a whole number (not one waiting for its digits) is taken.
  std::string number;
  if (!Utf8ToCp1251(*value, number)) return false;
  std::replace(number.begin(), number.end(), ',', '.');
  if (number.empty() || ClassifyNumberText(number) != NumberTextKind::Accepted) return false;
  std::string unitText;
  if (!Utf8ToCp1251(*unit, unitText)) return false;
  const QuantityScreen& screen = scheme.Screen(tab);
  ElComboBox* list = screen.UnitList();
  std::vector<std::string> units = list->Items();
  if (shown.quantity >= 0)  // the units of the quantity named, chosen or not
    units = SplitLines(UnitListItems(*screen.Quantities()[static_cast<size_t>(shown.quantity)]));
  const auto found = std::find(units.begin(), units.end(), unitText);
  if (found == units.end()) return false;
  const int unitIndex = static_cast<int>(found - units.begin());

  if (scheme.tabStrip->Selected() != tab) scheme.tabStrip->UserSelectTab(tab);
  ElComboBox* quantities = screen.InputPanel()->quantityList;
  if (shown.quantity >= 0 && quantities->Selected() != shown.quantity)
    quantities->UserPick(shown.quantity);
  ElEdit* field = screen.ValueField();
  if (list->Selected() != unitIndex) list->UserPick(unitIndex);
  if (field->Text() != number) field->UserEdit(number, static_cast<int>(number.size()));
  return true;
}

AddressPairs ShownAddress(const MainWindowScheme& scheme) {
  const int tab = scheme.tabStrip->Selected();
  const auto screens = scheme.Screens();
  if (tab < 0 || tab >= static_cast<int>(screens.size())) return {};
  const QuantityScreen& screen = screens[tab];
  const ElComboBox* list = screen.UnitList();
  const int unit = list->Selected();
  if (unit < 0 || unit >= static_cast<int>(list->Items().size())) return {};
  return {{std::string(ShownName(screen)), Cp1251ToUtf8(screen.ValueField()->Text())},
          {std::string(kUnitKey), Cp1251ToUtf8(list->Items()[unit])}};
}

void SetAddressScheme(MainWindowScheme* scheme, const WindowViews* views) {
  addressScheme = scheme;
  addressViews = views;
}

bool OpenPageAddress(bool atStart) {
  if (addressScheme == nullptr) return false;
  char* lines = PageAddressLines(atStart ? 1 : 0);
  const bool taken = OpenAddress(*addressScheme, PairsFromLines(lines));
  std::free(lines);
  return taken;
}

}  // namespace kv

extern "C" {

// The page's address changed (a link pasted over it): what it names is
// shown, and the focus goes to the value field.
EMSCRIPTEN_KEEPALIVE void kv_address_open() {
  if (kv::OpenPageAddress(false) && kv::addressViews != nullptr)
    kv::addressViews->FocusFrontValueField();
}

// What the chosen tab shows, in the same lines; empty when it has no
// quantity.
EMSCRIPTEN_KEEPALIVE const char* kv_address() {
  static std::string lines;
  lines.clear();
  if (kv::addressScheme == nullptr) return "";
  for (const auto& [name, value] : kv::ShownAddress(*kv::addressScheme))
    lines += name + '\t' + value + '\n';
  return lines.c_str();
}

}  // extern "C"
