// ElQuantityRows.
#include "screens/further/ElQuantityRows.h"

#include "screens/ElExactRow.h"
#include "screens/ShownTexts.h"
#include "widgets/ElEdit.h"
#include "widgets/ElSimpleControls.h"

namespace kv {

// The left share takes the odd unit, so the right share starts after it. For example, 5 units put
// the right panel's first unit at (5+1)/2 = 3, and the left panel always starts at 0.
int ElQuantityRows::FirstUnit(const CatalogQuantity& quantity, bool right) {
  return right ? static_cast<int>(quantity.units.size() + 1) / 2 : 0;
}

// The left panel gets the rounded-up half. For example, 5 units give the left 3 and the right 2,
// and 0 units give both 0.
int ElQuantityRows::UnitCount(const CatalogQuantity& quantity, bool right) {
  const int all = static_cast<int>(quantity.units.size());
  const int left = (all + 1) / 2;
  return right ? all - left : left;
}

void ElQuantityRows::doShow(TData& data, uint16_t) {
  int32_t quantity = PullInteger(data, Quantity, 0);
  // An index outside the list becomes 0, so Lay needs a list with at least one quantity.
  if (quantity < 0 || quantity >= static_cast<int32_t>(quantities.size())) quantity = 0;
  Lay(quantity);
  Defer(data, onShown);
}

void ElQuantityRows::Lay(int quantity) {
  laid_ = quantity;
  const CatalogQuantity& shown = *quantities[static_cast<size_t>(quantity)];
  const int first = FirstUnit(shown, right);
  const int count = UnitCount(shown, right);
  if (frame != nullptr) {
    const std::string caption = ShownCaption(shown);
    frame->SetCaption(caption);
    frame->accessibleName = caption;
  }
  // Every row is visited, including rows beyond the share: they are hidden but still point at the
  // quantity shown.
  for (size_t k = 0; k < rows.size(); ++k) {
    // Only the first count rows are used. With six rows, a quantity of up to twelve units fits
    // across both panels.
    const bool used = static_cast<int>(k) < count;
    const int unit = first + static_cast<int>(k);
    if (used) {
      const std::string label = ShownRowLabel(shown.units[static_cast<size_t>(unit)]);
      rows[k].label->SetCaption(label);
      rows[k].field->accessibleName = label;
    }
    rows[k].field->SetVisible(used);
    rows[k].label->SetVisible(used);
    exact[k]->quantity = &shown;
    // An unused row's target is -1 rather than an index past the panel's share.
    exact[k]->to = used ? unit : -1;
  }
}

}  // namespace kv
