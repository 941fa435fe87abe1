// The main scheme: its elements in the fixed order, then those of screens
// added since; their settings, their links, and last the containers' inner
// schemes in the fixed build order. Everything a screen has, the tab strip's
// tab, tab hub, panels, restore at start, comes from the list of screens.
#include "shell/MainWindowScheme.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <string>

#include "elements/ElHub.h"
#include "elements/ElIni.h"
#include "elements/ElRouter.h"
#include "runtime/Cp1251.h"
#include "runtime/ElContainer.h"
#include "runtime/Language.h"
#include "screens/ShownTexts.h"
#include "screens/calculator/CalculatorPanel.h"
#include "shell/ElFactorsChoice.h"
#include "shell/ElLanguageChoice.h"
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
  menu.SetFont("MS Sans Serif", 8, true, 0x000000);
  menu.color = ColorButtonFace;
  menu.accessibleName = "Меню"_cp;
}

// What the main scheme creates, or has build, at one step.
enum class Made {
  Window, SiteOpener, TabRouter, TabHub, Panel, Calculator, TabStrip, LinkButton, StartHub,
  LicenceWindow, HelpWindow, MenuRouter, MainMenu, FactorsChoice, FactorsStore, CreateHub,
  LanguageChoice, LanguageStore
};

struct Step {
  Made what;
  std::string_view screen = {};          // of a tab hub or panel: the screen's name
  PanelPlace place = PanelPlace::Input;  // of a panel
};

using enum PanelPlace;

// The elements in order of creation, which is the order of freeing
// reversed; the panel created last lies on top until a tab raises others.
// A screen named nowhere here has its elements created after all of these
// (FurtherScreenSteps).
constexpr Step kCreationOrder[] = {
    {Made::Window},
    {Made::SiteOpener},
    {Made::TabRouter},
    {Made::TabHub, "pressure"},
    {Made::Panel, "temperature", Input},
    {Made::Panel, "temperature", LeftResults},
    {Made::TabHub, "temperature"},
    {Made::TabHub, "power"},
    {Made::Panel, "power", Input},
    {Made::Panel, "power", RightResults},
    {Made::Panel, "power", LeftResults},
    {Made::Calculator},
    {Made::TabStrip},
    {Made::LinkButton},
    {Made::StartHub},
    {Made::LicenceWindow},
    {Made::HelpWindow},
    {Made::MenuRouter},
    {Made::MainMenu},
    {Made::TabHub, "area"},
    {Made::Panel, "area", Input},
    {Made::Panel, "pressure", LeftResults},
    {Made::Panel, "pressure", Input},
    {Made::Panel, "pressure", RightResults},
    {Made::Panel, "area", LeftResults},
    {Made::FactorsChoice},
    {Made::FactorsStore},
    {Made::CreateHub},
    {Made::LanguageChoice},
    {Made::LanguageStore},
};

// The containers in the order they build their schemes; a screen named
// nowhere here builds its panels after all of these, in its plan's order.
constexpr Step kBuildOrder[] = {
    {Made::Panel, "temperature", Input},
    {Made::Panel, "temperature", LeftResults},
    {Made::Panel, "power", Input},
    {Made::Panel, "power", RightResults},
    {Made::Panel, "power", LeftResults},
    {Made::Calculator},
    {Made::LicenceWindow},
    {Made::HelpWindow},
    {Made::Panel, "area", Input},
    {Made::Panel, "pressure", LeftResults},
    {Made::Panel, "pressure", Input},
    {Made::Panel, "pressure", RightResults},
    {Made::Panel, "area", LeftResults},
};

// What the start hub does, in order: restore the screen named, or with an
// empty name bring the first tab's panels to the front. A screen named
// nowhere here is restored after all of these.
constexpr std::string_view kStartOrder[] = {"pressure", "temperature", "", "area", "power"};

// The tab router has at least this many outputs; those past the last tab
// lead nowhere.
constexpr int kTabRouterOutputs = 6;

bool Names(std::span<const Step> steps, std::string_view screen) {
  return std::any_of(steps.begin(), steps.end(),
                     [&](const Step& step) { return step.screen == screen; });
}
bool Names(std::span<const std::string_view> names, std::string_view screen) {
  return std::find(names.begin(), names.end(), screen) != names.end();
}

// The steps of a screen that no order above names: its tab hub, then its
// panels in its plan's order.
std::vector<Step> FurtherScreenSteps(const QuantityScreen& screen) {
  std::vector<Step> steps = {{Made::TabHub, screen.Name()}};
  const ScreenPlan& plan = screen.Plan();
  for (int i = 0; i < plan.panelCount; ++i)
    steps.push_back({Made::Panel, screen.Name(), plan.panels[i].place});
  return steps;
}

}  // namespace

MainWindowScheme::MainWindowScheme(std::span<const ScreenPlan* const> plans) {
  for (const ScreenPlan* plan : plans) screens_.emplace_back(*plan);
  tabHubs_.assign(screens_.size(), nullptr);
  std::vector<std::array<ElContainer*, 3>> panels(screens_.size());

  // Elements, in order of creation.
  auto create = [&](const Step& step) {
    switch (step.what) {
      case Made::Window: mainWindow = Add<ElForm>(nullptr); break;
      case Made::SiteOpener: siteOpener = Add<ElShellOpen>(); break;
      case Made::TabRouter: tabRouter = Add<ElRouter>(); break;
      case Made::TabHub: tabHubs_[TabOf(step.screen)] = Add<ElHub>(); break;
      case Made::Panel:
        panels[TabOf(step.screen)][static_cast<int>(step.place)] =
            Add<ElContainer>(mainWindow, this);
        break;
      case Made::Calculator: calculator = Add<ElContainer>(mainWindow, this); break;
      case Made::TabStrip: tabStrip = Add<ElTabControl>(mainWindow); break;
      case Made::LinkButton: linkButton = Add<ElLinkButton>(mainWindow); break;
      case Made::StartHub: startHub = Add<ElHub>(); break;
      case Made::LicenceWindow: licenceWindow = Add<ElContainer>(mainWindow, this); break;
      case Made::HelpWindow: helpWindow = Add<ElContainer>(mainWindow, this); break;
      case Made::MenuRouter: menuRouter = Add<ElRouter>(); break;
      case Made::MainMenu: mainMenu = Add<ElMenuBar>(mainWindow); break;
      case Made::FactorsChoice: factorsChoice = Add<ElFactorsChoice>(); break;
      case Made::FactorsStore: factorsStore = Add<ElIni>(); break;
      case Made::CreateHub: createHub = Add<ElHub>(); break;
      case Made::LanguageChoice: languageChoice = Add<ElLanguageChoice>(); break;
      case Made::LanguageStore: languageStore = Add<ElIni>(); break;
    }
  };
  for (const Step& step : kCreationOrder) create(step);
  for (const QuantityScreen& screen : screens_)
    if (!Names(kCreationOrder, screen.Name()))
      for (const Step& step : FurtherScreenSteps(screen)) create(step);

  // Properties.
  SetMainWindow(*mainWindow);
  siteOpener->Target = SiteAddress();
  tabRouter->SetOutputCount(std::max(kTabRouterOutputs, static_cast<int>(screens_.size())));
  // A screen whose panel covers the maker's link button: the other tabs
  // bring the button to the front again, after their panels.
  const bool linkButtonCovered =
      std::any_of(screens_.begin(), screens_.end(),
                  [](const QuantityScreen& screen) { return screen.Plan().coversLinkButton; });
  auto raisesLinkButton = [&](const QuantityScreen& screen) {
    return linkButtonCovered && !screen.Plan().coversLinkButton;
  };
  for (const QuantityScreen& screen : screens_)
    tabHubs_[TabOf(screen.Name())]->SetOutputCount(screen.Plan().raiseCount +
                                                   (raisesLinkButton(screen) ? 1 : 0));
  menuRouter->SetOutputCount(4);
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
  createHub->SetOutputCount(3);
  languageStore->FileName = "save.ft";
  languageStore->Section = "language";
  languageStore->Key = "DATA";
  languageStore->IsText = true;

  // Links.
  mainWindow->onCreate = Point<&ElHub::doSpread>(createHub);
  createHub->Outputs = {Point<&ElIni::doLoad>(languageStore), Point<&ElIni::doLoad>(factorsStore),
                        Point<&ElHub::doSpread>(startHub)};
  languageStore->onLoad = Point<&ElLanguageChoice::doApply>(languageChoice);
  languageChoice->onChange = Point<&ElIni::doSave>(languageStore);
  factorsStore->onLoad = Point<&ElFactorsChoice::doApply>(factorsChoice);
  factorsChoice->onChange = Point<&ElIni::doSave>(factorsStore);
  tabStrip->onTabChange = Point<&ElRouter::doRoute>(tabRouter);
  for (size_t tab = 0; tab < screens_.size(); ++tab) {
    QuantityScreen& screen = screens_[tab];
    const auto& held = panels[tab];
    screen.Hold(held[0], held[1], held[2]);
    tabRouter->Outputs[tab] =
        Point<&ElHub::doSpread>(tabHubs_[tab], static_cast<uint16_t>(tab));
    const ScreenPlan& plan = screen.Plan();
    for (int k = 0; k < plan.raiseCount; ++k) {
      const TabRaise& raise = plan.raises[k];
      ElContainer* panel = raise.place ? screen.Container(*raise.place) : calculator;
      tabHubs_[tab]->Outputs[k] = ContainerInput(panel, raise.input);
    }
    if (raisesLinkButton(screen))
      tabHubs_[tab]->Outputs[plan.raiseCount] = Point<&ElControl::doBringToFront>(linkButton);
  }
  for (const QuantityScreen& screen : screens_) screen.Link();
  linkButton->onClick = Point<&ElShellOpen::doOpen>(siteOpener);
  std::vector<Link> atStart;
  auto restore = [&](std::string_view name) {
    atStart.push_back(ContainerInput(Screen(TabOf(name)).Container(PanelPlace::Input), 1));
  };
  for (std::string_view name : kStartOrder)
    if (name.empty())
      atStart.push_back(Point<&ElHub::doSpread>(tabHubs_.front()));
    else
      restore(name);
  for (const QuantityScreen& screen : screens_)
    if (!Names(kStartOrder, screen.Name())) restore(screen.Name());
  startHub->SetOutputCount(static_cast<int>(atStart.size()));
  startHub->Outputs = std::move(atStart);
  menuRouter->Outputs[0] = ContainerInput(helpWindow, 0);
  menuRouter->Outputs[1] = ContainerInput(licenceWindow, 0);
  menuRouter->Outputs[2] = Point<&ElFactorsChoice::doToggle>(factorsChoice);
  menuRouter->Outputs[3] = Point<&ElLanguageChoice::doToggle>(languageChoice);
  mainMenu->onMenuClick = Point<&ElRouter::doRoute>(menuRouter);

  // Inner schemes, in the fixed build order.
  for (const Step& step : kBuildOrder) {
    switch (step.what) {
      case Made::Panel: Screen(TabOf(step.screen)).Build(step.place); break;
      case Made::Calculator: calculator->SetCreator(&Create<calculator::CalculatorPanel>); break;
      case Made::LicenceWindow:
        licenceWindow->SetCreator(&CreateFrom<TextWindow, kLicenceWindow>);
        break;
      case Made::HelpWindow: helpWindow->SetCreator(&CreateFrom<TextWindow, kHelpWindow>); break;
      default: assert(false && "only containers build"); break;
    }
  }
  for (const QuantityScreen& screen : screens_)
    if (!Names(kBuildOrder, screen.Name()))
      for (const Step& step : FurtherScreenSteps(screen))
        if (step.what == Made::Panel) screen.Build(step.place);
  for (const QuantityScreen& screen : screens_) screen.Connect();

  // The texts of the window itself, shown in the language in use and again
  // after a switch; the panels show their own.
  ShowTexts(ControlTexts(mainWindow));
  ShowTexts([this]() {
    mainMenu->SetItems(ElFactorsChoice::MenuItems(kMenuItems, CurrentFactors()));
  });
}

int MainWindowScheme::TabOf(std::string_view name) const {
  for (size_t tab = 0; tab < screens_.size(); ++tab)
    if (screens_[tab].Name() == name) return static_cast<int>(tab);
  assert(false && "a screen of the main window's orders is one of kScreenPlans");
  return 0;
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
