// The main window's scheme: the window, tab strip, menu, link button, the
// routing of tab and menu choices, the start-up hub, and one container per
// panel and per child window. Elements are created in this order and freed
// in the reverse one; the containers build their schemes last.
#pragma once

#include "runtime/Scheme.h"

namespace kv {

class ElContainer;
class ElEdit;
class ElForm;
class ElHub;
class ElLinkButton;
class ElMenuBar;
class ElRouter;
class ElShellOpen;
class ElTabControl;
class PanelScheme_1386034;
class PanelScheme_13651B0;
class PanelScheme_13706D4;
class PanelScheme_13B50FC;
class PanelScheme_13BE2F0;
class PanelScheme_13D4EAC;
class PanelScheme_14511BC;
class PanelScheme_145CC94;
class PanelScheme_E653E0;
class PanelScheme_E6A8F4;
class PanelScheme_E8A170;
class WindowScheme_13802BC;
class WindowScheme_E8FC58;

// Tab indexes of the tab strip.
enum TabIndex : int { PressureTab = 0, TemperatureTab = 1, AreaTab = 2, PowerTab = 3 };

class MainScheme_E89AF8 : public Scheme {
 public:
  MainScheme_E89AF8();

  // The inner schemes, once built (nullptr before).
  PanelScheme_13D4EAC* PressureInputPanel() const;
  PanelScheme_14511BC* PressureSIPanel() const;
  PanelScheme_13706D4* PressureEngineeringPanel() const;
  PanelScheme_E8A170* TemperatureInputPanel() const;
  PanelScheme_13BE2F0* TemperatureResultsPanel() const;
  PanelScheme_1386034* AreaInputPanel() const;
  PanelScheme_145CC94* AreaResultsPanel() const;
  PanelScheme_E653E0* PowerInputPanel() const;
  PanelScheme_E6A8F4* PowerResultsRightPanel() const;
  PanelScheme_13651B0* PowerResultsLeftPanel() const;
  PanelScheme_13B50FC* CalculatorPanel() const;
  WindowScheme_E8FC58* LicenceScheme() const;
  WindowScheme_13802BC* HelpScheme() const;
  ElForm* LicenceWindow() const;
  ElForm* HelpWindow() const;
  // The value field of a tab's input panel (TabIndex); nullptr for others.
  ElEdit* ValueField(int tab) const;

  // In order of creation.
  ElForm* mainWindow;
  ElShellOpen* siteOpener;
  ElRouter* tabRouter;
  ElHub* pressureTabHub;
  ElContainer* temperatureInput;    // PanelScheme_E8A170
  ElContainer* temperatureResults;  // PanelScheme_13BE2F0
  ElHub* temperatureTabHub;
  ElHub* powerTabHub;
  ElContainer* powerInput;          // PanelScheme_E653E0
  ElContainer* powerResultsRight;   // PanelScheme_E6A8F4
  ElContainer* powerResultsLeft;    // PanelScheme_13651B0
  ElContainer* calculator;          // PanelScheme_13B50FC
  ElTabControl* tabStrip;
  ElLinkButton* linkButton;
  ElHub* startHub;
  ElContainer* licenceWindow;       // WindowScheme_E8FC58
  ElContainer* helpWindow;          // WindowScheme_13802BC
  ElRouter* menuRouter;
  ElMenuBar* mainMenu;
  ElHub* areaTabHub;
  ElContainer* areaInput;            // PanelScheme_1386034
  ElContainer* pressureEngineering;  // PanelScheme_13706D4
  ElContainer* pressureInput;        // PanelScheme_13D4EAC
  ElContainer* pressureSI;           // PanelScheme_14511BC
  ElContainer* areaResults;          // PanelScheme_145CC94
};

}  // namespace kv
