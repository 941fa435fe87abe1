// The main window's scheme: the window, tab strip, menu, link button, the
// routing of tab and menu choices, the start-up hub, and one container per
// panel and per child window. Elements are created in this order and freed
// in the reverse one; the containers build their schemes last.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "runtime/Scheme.h"
#include "screens/QuantityScreen.h"

namespace kv {

class ElContainer;
class ElEdit;
class ElFactorsChoice;
class ElLanguageChoice;
class ElForm;
class ElIni;
class ElHub;
class ElLinkButton;
class ElMenuBar;
class ElRouter;
class ElShellOpen;
class ElTabControl;
class TextWindow;
namespace calculator {
class CalculatorPanel;
}  // namespace calculator

// Tab indexes of the first tabs of the tab strip, which the tests and the
// command-line tool name; the tab strip itself has a tab per plan of
// kScreenPlans, in that order.
enum TabIndex : int { PressureTab = 0, TemperatureTab = 1, AreaTab = 2, PowerTab = 3 };

class MainWindowScheme : public Scheme {
 public:
  // One tab per plan, in this order; the main window's tabs are kScreenPlans.
  explicit MainWindowScheme(std::span<const ScreenPlan* const> plans = kScreenPlans);

  // The inner schemes that are no quantity screen, once built (nullptr before).
  calculator::CalculatorPanel* CalculatorPanel() const;
  TextWindow* LicenceScheme() const;
  TextWindow* HelpScheme() const;
  ElForm* LicenceForm() const;
  ElForm* HelpForm() const;
  // The quantity screen of a tab (TabIndex), and all of them in tab order.
  const QuantityScreen& Screen(int tab) const { return screens_[tab]; }
  std::span<const QuantityScreen> Screens() const { return screens_; }
  // The value field of a tab's input panel (TabIndex); nullptr for others.
  ElEdit* ValueField(int tab) const;
  // The hub that brings a tab's panels to the front.
  ElHub* TabHub(int tab) const { return tabHubs_[tab]; }

  // The elements that belong to no screen. Each screen's containers (its
  // QuantityScreen holds them) and tab hub are created among them in the
  // order of kCreationOrder (MainWindowScheme.cpp).
  ElForm* mainWindow;
  ElShellOpen* siteOpener;
  ElRouter* tabRouter;
  ElContainer* calculator;          // calculator::CalculatorPanel
  ElTabControl* tabStrip;
  ElLinkButton* linkButton;
  ElHub* startHub;
  ElContainer* licenceWindow;       // TextWindow: kLicenceWindow
  ElContainer* helpWindow;          // TextWindow: kHelpWindow
  ElRouter* menuRouter;
  ElMenuBar* mainMenu;
  // The choice of factors, its store (section "factors" of "save.ft") and
  // the hub that loads it before the start.
  ElFactorsChoice* factorsChoice;
  ElIni* factorsStore;
  ElHub* createHub;
  // Then the choice of language and its store (section "language"), loaded
  // by the same hub before the factors.
  ElLanguageChoice* languageChoice;
  ElIni* languageStore;

 private:
  int TabOf(std::string_view screenName) const;

  std::vector<QuantityScreen> screens_;  // one per plan of kScreenPlans
  std::vector<ElHub*> tabHubs_;          // one per screen
};

}  // namespace kv
