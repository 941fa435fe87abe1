// ElQuantityRows: the rows of one result panel of a screen that shows one
// quantity of a list at a time. The quantity's units are shared by the
// screen's two panels, the first half (the odd one over) at the left, the
// rest at the right; each row shows its unit's label, and rows the
// quantity has no unit for are hidden.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "runtime/Core.h"
#include "runtime/Scheme.h"
#include "screens/ScreenParts.h"
#include "screens/UnitCatalog.h"

namespace kv {

class ElExactRow;

class ElQuantityRows : public Element {
 public:
  // Action: lays the rows out for the quantity Quantity reads (0 when
  // unlinked or outside the list), then passes the incoming value on to
  // onShown.
  void doShow(TData& data, uint16_t index);
  // Lays the rows out for `quantity`: labels, names, which are shown, and
  // what each row's exact computation converts to.
  void Lay(int quantity);
  // The quantity laid out last.
  int Laid() const { return laid_; }

  // The first unit of the panel's share, and how many it has.
  static int FirstUnit(const CatalogQuantity& quantity, bool right);
  static int UnitCount(const CatalogQuantity& quantity, bool right);

  std::span<const CatalogQuantity* const> quantities;
  bool right = false;  // the panel at the right, with the second half
  ElGroupBox* frame = nullptr;
  std::vector<ResultRow> rows;      // top to bottom
  std::vector<ElExactRow*> exact;   // one per row

  Link Quantity;  // data point: the index of the quantity shown
  Link onShown;   // event: the rows compute

 private:
  int laid_ = 0;
};

}  // namespace kv
