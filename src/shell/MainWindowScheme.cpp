// The main scheme: 25 elements in the fixed order, then the three of the
// choice of factors; their settings, their links, and last the containers'
// inner schemes in the fixed build order.
#include "shell/MainWindowScheme.h"

#include <string>

#include "elements/ElHub.h"
#include "elements/ElIni.h"
#include "elements/ElRouter.h"
#include "runtime/Cp1251.h"
#include "runtime/ElContainer.h"
#include "screens/calculator/CalculatorPanel.h"
#include "shell/ElFactorsChoice.h"
#include "shell/SiteAddress.h"
#include "shell/TextWindow.h"
#include "widgets/ElForm.h"
#include "widgets/ElSimpleControls.h"
#include "elements/ElShellOpen.h"

namespace kv {

namespace {

// The inner scheme of a container, of the class it was given.
template <class S>
S* InnerOf(const ElContainer* container) {
  ElEdge* edge = container->Edge();
  return edge == nullptr ? nullptr : static_cast<S*>(edge->inner);
}

Link ContainerInput(ElContainer* container, uint16_t k) {
  return Point<&ElContainer::Inputs>(container, k);
}

// The program's icon, by the name it is embedded under.
constexpr std::string_view kProgramIcon = "ICON0";

void SetMainWindow(ElForm& window) {
  window.bounds = {100, 100, 470, 354};
  window.Caption = "Квалон. Версия 2.6."_cp;
  window.MinimizeBox = true;
  window.MaximizeBox = false;
  window.Sizable = false;
  window.Icon = std::string(kProgramIcon);
  window.color = 0xFFFFFF;
  window.SetFont("MS Sans Serif", 8, false, 0x000000, 1);  // DEFAULT_CHARSET
  window.VisibleAtStart = true;
  window.accessibleName = window.Caption;
}

// One tab per quantity screen, in the screens' order.
void SetTabStrip(ElTabControl& tabs, std::span<const QuantityScreen> screens) {
  std::string captions;
  for (const QuantityScreen& screen : screens)
    captions += (captions.empty() ? "" : "\r\n") + std::string(screen.Caption());
  tabs.bounds = {6, 4, 452, 292};
  tabs.color = ColorButtonFace;
  tabs.SetFont("MS Sans Serif", 10, true, 0x000000);
  tabs.SetTabs(captions);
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

// The menu's items before the item of the choice of factors.
constexpr std::string_view kMenuItems = "О программе\r\nЛицензионное соглашение"_cp;

void SetMainMenu(ElMenuBar& menu) {
  menu.SetItems(ElFactorsChoice::MenuItems(kMenuItems, CurrentFactors()));
  menu.SetFont("MS Sans Serif", 8, true, 0x000000);
  menu.color = ColorButtonFace;
  menu.accessibleName = "Меню"_cp;
}

}  // namespace

MainWindowScheme::MainWindowScheme() {
  for (const ScreenPlan* plan : kScreenPlans) screens_.emplace_back(*plan);
  // Elements, in order of creation.
  mainWindow = Add<ElForm>(nullptr);
  siteOpener = Add<ElShellOpen>();
  tabRouter = Add<ElRouter>();
  pressureTabHub = Add<ElHub>();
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
  factorsChoice = Add<ElFactorsChoice>();
  factorsStore = Add<ElIni>();
  createHub = Add<ElHub>();

  // Properties.
  SetMainWindow(*mainWindow);
  siteOpener->Target = SiteAddress();
  tabRouter->SetOutputCount(6);
  for (ElHub* hub : {pressureTabHub, temperatureTabHub, powerTabHub, areaTabHub})
    hub->SetOutputCount(3);
  startHub->SetOutputCount(5);
  menuRouter->SetOutputCount(3);
  SetTabStrip(*tabStrip, screens_);
  SetLinkButton(*linkButton);
  SetMainMenu(*mainMenu);
  factorsChoice->screens = screens_;
  factorsChoice->menu = mainMenu;
  factorsChoice->items = std::string(kMenuItems);
  factorsStore->FileName = "save.ft";
  factorsStore->Section = "factors";
  factorsStore->Key = "DATA";
  factorsStore->IsText = false;
  createHub->SetOutputCount(2);

  // Links.
  mainWindow->onCreate = Point<&ElHub::doSpread>(createHub);
  createHub->Outputs = {Point<&ElIni::doLoad>(factorsStore), Point<&ElHub::doSpread>(startHub)};
  factorsStore->onLoad = Point<&ElFactorsChoice::doApply>(factorsChoice);
  factorsChoice->onChange = Point<&ElIni::doSave>(factorsStore);
  tabStrip->onTabChange = Point<&ElRouter::doRoute>(tabRouter);
  tabRouter->Outputs[PressureTab] = Point<&ElHub::doSpread>(pressureTabHub, 0);
  tabRouter->Outputs[TemperatureTab] = Point<&ElHub::doSpread>(temperatureTabHub, 1);
  tabRouter->Outputs[AreaTab] = Point<&ElHub::doSpread>(areaTabHub, 2);
  tabRouter->Outputs[PowerTab] = Point<&ElHub::doSpread>(powerTabHub, 3);
  pressureTabHub->Outputs = {ContainerInput(pressureSI, 1), ContainerInput(pressureEngineering, 1),
                             ContainerInput(pressureInput, 0)};
  temperatureTabHub->Outputs = {ContainerInput(temperatureInput, 0),
                                ContainerInput(temperatureResults, 1),
                                ContainerInput(calculator, 0)};
  areaTabHub->Outputs = {ContainerInput(areaInput, 0), ContainerInput(calculator, 0),
                         ContainerInput(areaResults, 1)};
  powerTabHub->Outputs = {ContainerInput(powerInput, 0), ContainerInput(powerResultsRight, 1),
                          ContainerInput(powerResultsLeft, 1)};
  screens_[PressureTab].Hold(pressureInput, pressureEngineering, pressureSI);
  screens_[TemperatureTab].Hold(temperatureInput, temperatureResults, nullptr);
  screens_[AreaTab].Hold(areaInput, areaResults, nullptr);
  screens_[PowerTab].Hold(powerInput, powerResultsLeft, powerResultsRight);
  for (const QuantityScreen& screen : screens_) screen.Link();
  linkButton->onClick = Point<&ElShellOpen::doOpen>(siteOpener);
  startHub->Outputs = {ContainerInput(pressureInput, 1), ContainerInput(temperatureInput, 1),
                       Point<&ElHub::doSpread>(pressureTabHub), ContainerInput(areaInput, 1),
                       ContainerInput(powerInput, 1)};
  menuRouter->Outputs[0] = ContainerInput(helpWindow, 0);
  menuRouter->Outputs[1] = ContainerInput(licenceWindow, 0);
  menuRouter->Outputs[2] = Point<&ElFactorsChoice::doToggle>(factorsChoice);
  mainMenu->onMenuClick = Point<&ElRouter::doRoute>(menuRouter);

  // Inner schemes, in the fixed build order.
  const QuantityScreen& pressure = screens_[PressureTab];
  const QuantityScreen& temperature = screens_[TemperatureTab];
  const QuantityScreen& area = screens_[AreaTab];
  const QuantityScreen& power = screens_[PowerTab];
  temperature.Build(PanelPlace::Input);
  temperature.Build(PanelPlace::LeftResults);
  power.Build(PanelPlace::Input);
  power.Build(PanelPlace::RightResults);
  power.Build(PanelPlace::LeftResults);
  calculator->SetCreator(&Create<calculator::CalculatorPanel>);
  licenceWindow->SetCreator(&CreateFrom<TextWindow, kLicenceWindow>);
  helpWindow->SetCreator(&CreateFrom<TextWindow, kHelpWindow>);
  area.Build(PanelPlace::Input);
  pressure.Build(PanelPlace::LeftResults);
  pressure.Build(PanelPlace::Input);
  pressure.Build(PanelPlace::RightResults);
  area.Build(PanelPlace::LeftResults);
  for (const QuantityScreen& screen : screens_) screen.Connect();
}

calculator::CalculatorPanel* MainWindowScheme::CalculatorPanel() const {
  return InnerOf<calculator::CalculatorPanel>(calculator);
}
TextWindow* MainWindowScheme::LicenceScheme() const {
  return InnerOf<TextWindow>(licenceWindow);
}
TextWindow* MainWindowScheme::HelpScheme() const {
  return InnerOf<TextWindow>(helpWindow);
}
ElForm* MainWindowScheme::LicenceForm() const {
  return LicenceScheme() == nullptr ? nullptr : LicenceScheme()->window;
}
ElForm* MainWindowScheme::HelpForm() const {
  return HelpScheme() == nullptr ? nullptr : HelpScheme()->window;
}

ElEdit* MainWindowScheme::ValueField(int tab) const {
  if (tab < 0 || static_cast<size_t>(tab) >= screens_.size()) return nullptr;
  return screens_[tab].ValueField();
}

}  // namespace kv
