// A quantity screen (pressure, temperature, area, power, the further
// quantities) as one thing: its
// names, the panels that the containers of a host scheme hold, and the
// wiring between them. The host creates the containers in its own fixed
// order (which decides the z-order and the order of destruction) and hands
// them over; the screen links them and has them build their panels when
// the host says so. The main window's scheme, the command-line tool and the
// tests all reach a screen through this type, so its wiring is written once.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/ElContainer.h"
#include "screens/ElExactRow.h"
#include "screens/ScreenParts.h"
#include "screens/UnitCatalog.h"

namespace kv {

// Where a panel stands on the main window: every input panel at one place,
// the result panels at the left or the right of the tab.
enum class PanelPlace : int { Input, LeftResults, RightResults };

// One panel of a screen: its place and the creator of its scheme.
struct ScreenPanel {
  PanelPlace place;
  SchemeCreator creator;
};

// One panel its tab brings to the front: the screen's panel at `place`,
// or with no place the calculator, which belongs to no screen; `input` is
// the container's input that raises it.
struct TabRaise {
  std::optional<PanelPlace> place;
  uint16_t input;
};

// What makes up one quantity screen.
struct ScreenPlan {
  std::string_view name;     // on the command line
  std::string_view caption;  // of its tab (Windows-1251)
  const CatalogQuantity* quantity;  // its units, written once
  // The items of its unit list (Windows-1251, CR LF between them): the
  // list its input panel fills, known without building anything.
  std::string (*unitItems)();
  // Its panels in the order the main window's scheme creates and builds
  // their containers.
  ScreenPanel panels[3];
  int panelCount;
  // Where the input panel's Outputs[0] and Outputs[1] lead (to Inputs[0]
  // of the result panel at that place); nullopt: unlinked.
  std::optional<PanelPlace> outputs[2];
  // What choosing its tab brings to the front, in this order.
  TabRaise raises[3];
  int raiseCount;
  // Several quantities, one shown at a time (`quantity` is the first);
  // empty for a screen of one.
  std::span<const CatalogQuantity* const> quantities = {};
  // Its input panel covers the place of the maker's link button, which
  // the other tabs then bring to the front again.
  bool coversLinkButton = false;
};

// The screens, in the order of the main window's tabs.
extern const ScreenPlan kPressureScreen;
extern const ScreenPlan kTemperatureScreen;
extern const ScreenPlan kAreaScreen;
extern const ScreenPlan kPowerScreen;
extern const ScreenPlan kFurtherScreen;
inline constexpr std::array kScreenPlans = {&kPressureScreen, &kTemperatureScreen, &kAreaScreen,
                                            &kPowerScreen, &kFurtherScreen};

class QuantityScreen {
 public:
  explicit QuantityScreen(const ScreenPlan& plan) : plan_(&plan) {}

  std::string_view Name() const { return plan_->name; }
  std::string_view Caption() const { return plan_->caption; }
  // Its quantity; for a screen of several, the first.
  const CatalogQuantity& Quantity() const { return *plan_->quantity; }
  // Every quantity it shows.
  std::span<const CatalogQuantity* const> Quantities() const {
    return plan_->quantities.empty() ? std::span<const CatalogQuantity* const>(&plan_->quantity, 1)
                                     : plan_->quantities;
  }
  const ScreenPlan& Plan() const { return *plan_; }
  // The unit list's items as its input panel is given them, built or not.
  std::vector<std::string> UnitItems() const;

  // The host's side, in this order. Hold: the containers the host created
  // for the panels (nullptr where the screen has no panel).
  void Hold(ElContainer* input, ElContainer* leftResults, ElContainer* rightResults);
  // Gives the input container its two outer event points and leads them
  // to the result panels.
  void Link() const;
  // Installs the creator of the panel at `place`: its container builds the
  // panel at once.
  void Build(PanelPlace place) const;
  // Builds every panel, in the plan's order, then routes the rows.
  void BuildAll() const;
  // Once every panel is built: the result rows' exact computations read the
  // input panel's value field and unit list, and the rows take the way of
  // CurrentFactors().
  void Connect() const;
  // Leads each result row the way of `factors`; the rows show the change
  // with the next computation.
  void Route(Factors factors) const;
  // Computes the rows again, where the value field holds a text, as picking
  // the chosen unit again does (its section is written with the index it
  // already holds); with an empty field, rows that show their first texts
  // take those of CurrentFactors().
  void Recompute() const;

  ElContainer* Container(PanelPlace place) const { return containers_[static_cast<int>(place)]; }
  // The panels, once built; nullptr before, or where the screen has none.
  InputPanelScheme* InputPanel() const;
  ResultPanelScheme* ResultPanel(PanelPlace place) const;
  // A panel as its own class, for tests that look inside it; nullptr when
  // the panel at `place` is not a P.
  template <class P>
  P* Panel(PanelPlace place) const {
    return dynamic_cast<P*>(Inner(place));
  }

  ElEdit* ValueField() const { return InputPanel()->valueField; }
  ElComboBox* UnitList() const { return InputPanel()->unitList; }
  // The result panels present: the left one, then the right one.
  std::vector<ResultPanelScheme*> ResultPanels() const;
  // Their rows: the left panel's top to bottom, then the right panel's.
  std::vector<ResultRow> Rows() const;

 private:
  Scheme* Inner(PanelPlace place) const;

  const ScreenPlan* plan_;
  ElContainer* containers_[3] = {};
};

// A scheme holding one quantity screen alone, the way the main window's
// scheme holds it: a client area of the main window's size and the
// screen's containers, created, linked and built in the main scheme's order.
class ScreenHost : public Scheme {
 public:
  explicit ScreenHost(const ScreenPlan& plan);

  ElControl* const window;
  QuantityScreen screen;
};

}  // namespace kv
