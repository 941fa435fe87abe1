// The main scheme: 25 elements in the fixed order, their settings, their
// links, and last the containers' inner schemes in the fixed build order.
#include "shell/MainScheme_E89AF8.h"

#include "elements/elHub.h"
#include "elements/elRouter.h"
#include "runtime/Cp1251.h"
#include "runtime/elContainer.h"
#include "screens/area/PanelScheme_1386034.h"
#include "screens/area/PanelScheme_145CC94.h"
#include "screens/calculator/PanelScheme_13B50FC.h"
#include "screens/power/PanelScheme_13651B0.h"
#include "screens/power/PanelScheme_E653E0.h"
#include "screens/power/PanelScheme_E6A8F4.h"
#include "screens/pressure/PanelScheme_13706D4.h"
#include "screens/pressure/PanelScheme_13D4EAC.h"
#include "screens/pressure/PanelScheme_14511BC.h"
#include "screens/temperature/PanelScheme_13BE2F0.h"
#include "screens/temperature/PanelScheme_E8A170.h"
#include "shell/WindowScheme_13802BC.h"
#include "shell/WindowScheme_E8FC58.h"
#include "widgets/ElForm.h"
#include "widgets/ElLinkButton.h"
#include "widgets/ElMenuBar.h"
#include "widgets/ElShellOpen.h"
#include "widgets/ElTabControl.h"

namespace kv {

namespace {

// The inner scheme of a container, of the class it was given.
template <class S>
S* InnerOf(const ElContainer* container) {
  // A container without an edge has not built its inner scheme yet, so this gives nullptr. The
  // static_cast does not check the type, so S must be the class whose creator the container was
  // given.
  ElEdge* edge = container->Edge();
  return edge == nullptr ? nullptr : static_cast<S*>(edge->inner);
}

// For example, ContainerInput(pressureSI, 1) is a link to input 1 of the pressureSI container.
Link ContainerInput(ElContainer* container, uint16_t k) {
  return Point<&ElContainer::Inputs>(container, k);
}

void SetMainWindow(ElForm& window) {
  window.bounds = {100, 100, 470, 354};
  window.Caption = "Квалон. Версия 2.6."_cp;
  window.MinimizeBox = true;
  window.MaximizeBox = false;
  window.Sizable = false;
  window.Icon = "ICON0";
  window.color = 0xFFFFFF;
  window.SetFont("MS Sans Serif", 8, false, 0x000000, 1);  // DEFAULT_CHARSET
  window.VisibleAtStart = true;
  // Set after Caption, so the accessible name copies the final caption.
  window.accessibleName = window.Caption;
}

// The caption order must match TabIndex, because the tab router routes by position: pressure 0,
// temperature 1, area 2, power 3.
void SetTabStrip(ElTabControl& tabs) {
  tabs.bounds = {6, 4, 452, 292};
  tabs.color = ColorButtonFace;
  tabs.SetFont("MS Sans Serif", 10, true, 0x000000);
  tabs.SetTabs("Давление\r\nТемпература\r\nПлощадь\r\nМощность"_cp);
  tabs.accessibleName = "Величина"_cp;
}

void SetLinkButton(ElLinkButton& button) {
  button.bounds = {230, 45, 220, 42};
  button.Caption = "Сталвер"_cp;
  button.SetFont("Palatino Linotype", 10, false, 0x800000, 204);
  button.color = 0xF0FBFF;
  button.FaceColor = 0xF0CAA6;
  button.toolTip = "Нажав на кнопку вы попадете на наш сайт"_cp;
  button.accessibleName = button.Caption;
}

// The item order sets the menu router's indexes: item 0 goes to the help window and item 1 to the
// licence window.
void SetMainMenu(ElMenuBar& menu) {
  menu.SetItems("О программе\r\nЛицензионное соглашение"_cp);
  menu.SetFont("MS Sans Serif", 8, true, 0x000000);
  menu.color = ColorButtonFace;
  menu.accessibleName = "Меню"_cp;
}

}  // namespace

MainScheme_E89AF8::MainScheme_E89AF8() {
  // Elements, in order of creation.
  mainWindow = Add<ElForm>(nullptr);
  // The creation order must stay as the header declares, because elements are freed in the reverse
  // order.
  siteOpener = Add<ElShellOpen>(mainWindow);
  tabRouter = Add<ElRouter>();
  pressureTabHub = Add<ElHub>();
  // Each container gets the main window as parent and this scheme as owner.
  temperatureInput = Add<ElContainer>(mainWindow, this);
  temperatureResults = Add<ElContainer>(mainWindow, this);
  temperatureTabHub = Add<ElHub>();
  powerTabHub = Add<ElHub>();
  powerInput = Add<ElContainer>(mainWindow, this);
  powerResultsRight = Add<ElContainer>(mainWindow, this);
  powerResultsLeft = Add<ElContainer>(mainWindow, this);
  calculator = Add<ElContainer>(mainWindow, this);
  tabStrip = Add<ElTabControl>(mainWindow);
  linkButton = Add<ElLinkButton>(mainWindow);
  startHub = Add<ElHub>();
  licenceWindow = Add<ElContainer>(mainWindow, this);
  helpWindow = Add<ElContainer>(mainWindow, this);
  menuRouter = Add<ElRouter>();
  mainMenu = Add<ElMenuBar>(mainWindow);
  areaTabHub = Add<ElHub>();
  areaInput = Add<ElContainer>(mainWindow, this);
  pressureEngineering = Add<ElContainer>(mainWindow, this);
  pressureInput = Add<ElContainer>(mainWindow, this);
  pressureSI = Add<ElContainer>(mainWindow, this);
  areaResults = Add<ElContainer>(mainWindow, this);

  // Properties.
  SetMainWindow(*mainWindow);
  siteOpener->Parameters = "";
  siteOpener->ShowMode = 1;
  // Only outputs 0 to 3 are linked below, one per TabIndex.
  tabRouter->SetOutputCount(6);
  // Each tab hub is given three outputs, one per target container input.
  for (ElHub* hub : {pressureTabHub, temperatureTabHub, powerTabHub, areaTabHub})
    hub->SetOutputCount(3);
  // Five start-up steps: four input panels restored and one pressure tab spread.
  startHub->SetOutputCount(5);
  menuRouter->SetOutputCount(2);
  for (ElContainer* input : {temperatureInput, powerInput, areaInput, pressureInput})
    input->SetOutputCount(2);
  SetTabStrip(*tabStrip);
  SetLinkButton(*linkButton);
  SetMainMenu(*mainMenu);

  // Links.
  mainWindow->onCreate = Point<&ElHub::doSpread>(startHub);
  // A tab change is routed by tab index to that tab's hub.
  tabStrip->onTabChange = Point<&ElRouter::doRoute>(tabRouter);
  // The index passed with each tab hub's spread equals that tab's TabIndex value.
  tabRouter->Outputs[PressureTab] = Point<&ElHub::doSpread>(pressureTabHub, 0);
  tabRouter->Outputs[TemperatureTab] = Point<&ElHub::doSpread>(temperatureTabHub, 1);
  tabRouter->Outputs[AreaTab] = Point<&ElHub::doSpread>(areaTabHub, 2);
  tabRouter->Outputs[PowerTab] = Point<&ElHub::doSpread>(powerTabHub, 3);
  // The pressure tab sends to input 1 of both results panels, then to input 0 of its input panel.
  pressureTabHub->Outputs = {ContainerInput(pressureSI, 1), ContainerInput(pressureEngineering, 1),
                             ContainerInput(pressureInput, 0)};
  // The temperature and area tabs both send to the calculator's input 0, so that panel is shared
  // by those two tabs. The pressure and power tabs do not reach it.
  temperatureTabHub->Outputs = {ContainerInput(temperatureInput, 0),
                                ContainerInput(temperatureResults, 1),
                                ContainerInput(calculator, 0)};
  areaTabHub->Outputs = {ContainerInput(areaInput, 0), ContainerInput(calculator, 0),
                         ContainerInput(areaResults, 1)};
  powerTabHub->Outputs = {ContainerInput(powerInput, 0), ContainerInput(powerResultsRight, 1),
                          ContainerInput(powerResultsLeft, 1)};
  // The input panels pass their results on to their results panels' input 0.
  temperatureInput->Outputs[0] = ContainerInput(temperatureResults, 0);
  powerInput->Outputs[0] = ContainerInput(powerResultsRight, 0);
  powerInput->Outputs[1] = ContainerInput(powerResultsLeft, 0);
  // The area input panel uses output 1, not output 0, to reach its results panel.
  areaInput->Outputs[1] = ContainerInput(areaResults, 0);
  // The pressure input feeds two panels: output 0 goes to the SI panel and output 1 to the
  // engineering panel.
  pressureInput->Outputs[0] = ContainerInput(pressureSI, 0);
  pressureInput->Outputs[1] = ContainerInput(pressureEngineering, 0);
  linkButton->onClick = Point<&ElShellOpen::doOpen>(siteOpener);
  // At window creation, the start hub sends to input 1 of each input panel. Third in the list, it
  // spreads the pressure tab hub, so the pressure tab's panels are raised between the temperature
  // and area steps.
  startHub->Outputs = {ContainerInput(pressureInput, 1), ContainerInput(temperatureInput, 1),
                       Point<&ElHub::doSpread>(pressureTabHub), ContainerInput(areaInput, 1),
                       ContainerInput(powerInput, 1)};
  // These outputs match the item order set in SetMainMenu.
  menuRouter->Outputs[0] = ContainerInput(helpWindow, 0);
  menuRouter->Outputs[1] = ContainerInput(licenceWindow, 0);
  // A menu click is routed by the item's index.
  mainMenu->onMenuClick = Point<&ElRouter::doRoute>(menuRouter);

  // Inner schemes, in the fixed build order.
  temperatureInput->SetCreator(&Create<PanelScheme_E8A170>);
  temperatureResults->SetCreator(&Create<PanelScheme_13BE2F0>);
  powerInput->SetCreator(&Create<PanelScheme_E653E0>);
  powerResultsRight->SetCreator(&Create<PanelScheme_E6A8F4>);
  powerResultsLeft->SetCreator(&Create<PanelScheme_13651B0>);
  calculator->SetCreator(&Create<PanelScheme_13B50FC>);
  licenceWindow->SetCreator(&Create<WindowScheme_E8FC58>);
  helpWindow->SetCreator(&Create<WindowScheme_13802BC>);
  areaInput->SetCreator(&Create<PanelScheme_1386034>);
  pressureEngineering->SetCreator(&Create<PanelScheme_13706D4>);
  pressureInput->SetCreator(&Create<PanelScheme_13D4EAC>);
  pressureSI->SetCreator(&Create<PanelScheme_14511BC>);
  areaResults->SetCreator(&Create<PanelScheme_145CC94>);
}

// Like the other accessors below, this returns nullptr until the container has built its scheme.
PanelScheme_13D4EAC* MainScheme_E89AF8::PressureInputPanel() const {
  return InnerOf<PanelScheme_13D4EAC>(pressureInput);
}
PanelScheme_14511BC* MainScheme_E89AF8::PressureSIPanel() const {
  return InnerOf<PanelScheme_14511BC>(pressureSI);
}
PanelScheme_13706D4* MainScheme_E89AF8::PressureEngineeringPanel() const {
  return InnerOf<PanelScheme_13706D4>(pressureEngineering);
}
PanelScheme_E8A170* MainScheme_E89AF8::TemperatureInputPanel() const {
  return InnerOf<PanelScheme_E8A170>(temperatureInput);
}
PanelScheme_13BE2F0* MainScheme_E89AF8::TemperatureResultsPanel() const {
  return InnerOf<PanelScheme_13BE2F0>(temperatureResults);
}
PanelScheme_1386034* MainScheme_E89AF8::AreaInputPanel() const {
  return InnerOf<PanelScheme_1386034>(areaInput);
}
PanelScheme_145CC94* MainScheme_E89AF8::AreaResultsPanel() const {
  return InnerOf<PanelScheme_145CC94>(areaResults);
}
PanelScheme_E653E0* MainScheme_E89AF8::PowerInputPanel() const {
  return InnerOf<PanelScheme_E653E0>(powerInput);
}
PanelScheme_E6A8F4* MainScheme_E89AF8::PowerResultsRightPanel() const {
  return InnerOf<PanelScheme_E6A8F4>(powerResultsRight);
}
PanelScheme_13651B0* MainScheme_E89AF8::PowerResultsLeftPanel() const {
  return InnerOf<PanelScheme_13651B0>(powerResultsLeft);
}
PanelScheme_13B50FC* MainScheme_E89AF8::CalculatorPanel() const {
  return InnerOf<PanelScheme_13B50FC>(calculator);
}
WindowScheme_E8FC58* MainScheme_E89AF8::LicenceScheme() const {
  return InnerOf<WindowScheme_E8FC58>(licenceWindow);
}
WindowScheme_13802BC* MainScheme_E89AF8::HelpScheme() const {
  return InnerOf<WindowScheme_13802BC>(helpWindow);
}
// A null check on the inner scheme first, so this gives nullptr before the licence window's scheme
// is built.
ElForm* MainScheme_E89AF8::LicenceWindow() const {
  return LicenceScheme() == nullptr ? nullptr : LicenceScheme()->window;
}
ElForm* MainScheme_E89AF8::HelpWindow() const {
  return HelpScheme() == nullptr ? nullptr : HelpScheme()->window;
}

// The matching input panel is dereferenced directly, so this needs that panel to be built already.
// A tab outside 0 to 3 gives nullptr.
ElEdit* MainScheme_E89AF8::ValueField(int tab) const {
  switch (tab) {
    case PressureTab: return PressureInputPanel()->valueField;
    case TemperatureTab: return TemperatureInputPanel()->valueField;
    case AreaTab: return AreaInputPanel()->valueField;
    case PowerTab: return PowerInputPanel()->valueField;
    default: return nullptr;
  }
}

}  // namespace kv
