// The main window and its child windows as a user meets them: the real
// native controls of the real main scheme, acted on through the messages
// a click, a key or a screen reader sends.
#include <windows.h>

#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "win32/BasicViews.h"
#include "win32/EditView.h"
#include "win32/LinkButtonView.h"
#include "win32/ListViews.h"
#include "win32/TabView.h"
#include "win32/FrontEnd.h"
#include "win32/Keyboard.h"
#include "win32/Look.h"
#include "win32/ToolTips.h"
#include "win32/Win32TestSupport.h"
#include "runtime/Cp1251.h"
#include "settings/SettingsStore.h"
#include "screens/calculator/CalculatorPanel.h"
#include "shell/MainWindowScheme.h"
#include "shell/TextWindow.h"
#include "KeyboardTable.h"
#include "support/MainWindowLayout.h"
#include "support/ScratchDir.h"
#include "widgets/ElForm.h"
#include "widgets/ElSimpleControls.h"

namespace kv {
namespace {

std::vector<HWND> Descendants(HWND window) {
  std::vector<HWND> found;
  EnumChildWindows(
      window,
      [](HWND child, LPARAM list) {
        reinterpret_cast<std::vector<HWND>*>(list)->push_back(child);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&found));
  return found;
}

// The model's accessible name of a view's window, as UTF-8.
std::string ModelName(HWND window) {
  ViewBase* view = ViewBase::ViewOf(window);
  return view != nullptr ? Cp1251ToUtf8(view->Model()->accessibleName) : "<no view>";
}

// The text of the control's tip, as UTF-8 ("" when it has none).
std::string TipOf(HWND control) {
  HWND tip = ToolTipOf(control);
  if (tip == nullptr) return "";
  wchar_t text[256] = {};
  TTTOOLINFOW tool{};
  tool.cbSize = sizeof(tool);
  tool.hwnd = GetParent(control);
  tool.uId = reinterpret_cast<UINT_PTR>(control);
  tool.lpszText = text;
  SendMessageW(tip, TTM_GETTEXTW, 256, reinterpret_cast<LPARAM>(&tool));
  return U(text);
}

class MainWindowTest : public ::testing::Test {
 protected:
  HWND Main() { return frontEnd.Views().Main().Handle(); }
  HWND Tabs() { return frontEnd.Views().Tabs()->Handle(); }
  MainViews& Views() { return frontEnd.Views(); }
  HWND FieldOfTab(int tab) { return ViewBase::HandleOf(program.Scheme().ValueField(tab)); }
  HWND FormWindow(ElForm* form) { return ViewBase::HandleOf(form); }

  // The one visible control of class `className` whose model is named
  // `name` (UTF-8); fails the test when there is not exactly one.
  HWND ShownNamed(const char* name, const wchar_t* className = L"Edit") {
    std::vector<HWND> matches;
    for (HWND child : Descendants(Main()))
      if (IsWindowVisible(child) && ClassOf(child) == className && ModelName(child) == name)
        matches.push_back(child);
    EXPECT_EQ(matches.size(), 1u) << name;
    return matches.size() == 1 ? matches.front() : nullptr;
  }

  // The caption of the panel the user sees at `x`, `y` of the client area.
  std::string PanelCaptionAt(int x, int y) {
    HWND panel = ChildWindowFromPointEx(Main(), POINT{Scaled(x), Scaled(y)},
                                        CWP_SKIPINVISIBLE | CWP_SKIPTRANSPARENT);
    return panel != nullptr ? U(TextOf(panel)) : "<nothing>";
  }

  TestPlatform platform;
  Win32FrontEnd frontEnd{platform};
  RunningProgram program{platform, frontEnd};
};

// Points inside the two places where result panels lie (client pixels).
constexpr POINT kLeftPlace{20, 280};
constexpr POINT kRightPlace{235, 280};

TEST_F(MainWindowTest, OpensFixedAt100x100WithTheSpecifiedFrame) {
  EXPECT_EQ(ClassOf(Main()), L"KvalonWindow");
  EXPECT_EQ(U(TextOf(Main())), "Квалон. Версия 2.6.");
  RECT outer;
  GetWindowRect(Main(), &outer);
  EXPECT_EQ(outer.left, Scaled(100));
  EXPECT_EQ(outer.top, Scaled(100));
  EXPECT_EQ(outer.right - outer.left, Scaled(470));
  EXPECT_EQ(outer.bottom - outer.top, Scaled(354));
  const LONG style = GetWindowLongW(Main(), GWL_STYLE);
  EXPECT_TRUE(style & WS_MINIMIZEBOX);
  EXPECT_FALSE(style & WS_MAXIMIZEBOX);
  EXPECT_FALSE(style & WS_THICKFRAME) << "fixed size";
  EXPECT_TRUE(style & WS_SYSMENU);
  EXPECT_EQ(GetWindowLongW(Main(), GWL_EXSTYLE) & WS_EX_LAYERED, 0);
  EXPECT_TRUE(IsWindowVisible(Main()));
  EXPECT_EQ(GetWindow(Main(), GW_OWNER), nullptr);
  EXPECT_NE(SendMessageW(Main(), WM_GETICON, ICON_BIG, 0), 0);
  EXPECT_NE(SendMessageW(Main(), WM_GETICON, ICON_SMALL, 0), 0);
}

TEST_F(MainWindowTest, ThePressureScreenHasItsControlsWhereTheyBelong) {
  struct Case {
    const wchar_t* className;
    HWND window;
    const char* text;
    RECT place;  // left, top, right, bottom in the parent; -1: not checked
  };
  const Case cases[] = {
      {WC_TABCONTROLW, Tabs(), "", {6, 4, 6 + 452, 4 + 292}},
      {L"Button", ShownNamed("Сталвер", L"Button"), "Сталвер", {230, 45, 230 + 220, 45 + 42}},
      {L"Button", ShownNamed("Ввод исходных данных", L"Button"), "Ввод исходных данных",
       {13, 39, 13 + 210, 39 + 48}},
      {L"Button", ShownNamed("Инженерные единицы", L"Button"), "Инженерные единицы",
       {13, 89, 13 + 211, 89 + 200}},
      {L"Button", ShownNamed("Единицы СИ", L"Button"), "Единицы СИ", {228, 89, 228 + 220, 89 + 200}},
      {L"Edit", FieldOfTab(PressureTab), "", {4, 19, 4 + 50, 19 + 24}},  // nothing saved yet
      {L"ComboBox", ShownNamed("Ввод исходных данных", L"ComboBox"), "бар", {55, 19, 55 + 150, -1}},
      {L"Edit", ShownNamed("бар"), "0", {-1, 20, -1, -1}},
      {L"Static", nullptr, "бар", {150, 25, -1, -1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    HWND window = c.window;
    if (window == nullptr)  // a label: found by its caption on the SI panel
      window = FindWindowExW(ShownNamed("Единицы СИ", L"Button"), nullptr, c.className, W(c.text).c_str());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(ClassOf(window), c.className);
    EXPECT_EQ(U(TextOf(window)), c.text);
    const RECT place = PlaceOf(window);
    const LONG expected[] = {c.place.left, c.place.top, c.place.right, c.place.bottom};
    const LONG seen[] = {place.left, place.top, place.right, place.bottom};
    for (int k = 0; k < 4; ++k)
      if (expected[k] >= 0) {
        EXPECT_EQ(seen[k], Scaled(expected[k])) << "side " << k;
      }
  }
  EXPECT_TRUE(GetWindowLongW(ShownNamed("Сталвер", L"Button"), GWL_STYLE) & BS_OWNERDRAW);
}

// Every shown control lies where its model puts it (a drop-down list is as
// tall as its open list; an auto-sized label as wide as its caption).
TEST_F(MainWindowTest, AnotherTabsControlsAreMadeWhenItIsFirstShownAndShowWhatItsModelsHold) {
  // The other tabs' panels lie under the first tab's: no window is made
  // for them at start, not even for the panel built last, which lay on top
  // until the start raised the first tab's.
  for (int tab : {TemperatureTab, AreaTab, PowerTab}) {
    EXPECT_EQ(FieldOfTab(tab), nullptr) << tab;
    for (const ResultRow& row : program.Scheme().Screen(tab).Rows())
      EXPECT_EQ(ViewBase::HandleOf(row.field), nullptr) << tab;
  }
  // What the models came to hold meanwhile is what the controls show.
  program.Scheme().ValueField(AreaTab)->UserEdit("12", 2);
  ClickTab(Tabs(), AreaTab);
  HWND field = FieldOfTab(AreaTab);
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(TextOf(field), L"12");
  EXPECT_EQ(GetFocus(), field) << "the user can type at once";
  EXPECT_EQ(PanelCaptionAt(kLeftPlace.x, kLeftPlace.y), "Площадь");
  const std::vector<ResultRow> rows = program.Scheme().Screen(AreaTab).Rows();
  ASSERT_FALSE(rows.empty());
  for (const ResultRow& row : rows) {
    HWND shown = ViewBase::HandleOf(row.field);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(U(TextOf(shown)), Cp1251ToUtf8(row.field->Text()));
    EXPECT_NE(U(TextOf(shown)), "0") << "the rows show the conversion of 12";
    EXPECT_TRUE(IsWindowVisible(shown));
  }
  EXPECT_EQ(FieldOfTab(PowerTab), nullptr) << "a tab not chosen yet is still not made";
  // Back to a tab made before: the same controls again.
  ClickTab(Tabs(), PressureTab);
  ClickTab(Tabs(), AreaTab);
  EXPECT_EQ(FieldOfTab(AreaTab), field);
  EXPECT_EQ(GetFocus(), field);
}

TEST_F(MainWindowTest, EveryTabShowsWhatTheModelHasInSight) {
  test::ExpectEveryTabShowsWhatIsInSight(
      program.Scheme(), [this](int tab) { ClickTab(Tabs(), tab); },
      [this](const ElControl& child) {
        using test::ChildShown;
        if (dynamic_cast<const ElMenuBar*>(&child) != nullptr) return ChildShown::Elsewhere;
        HWND control = ViewBase::HandleOf(&child);
        if (control == nullptr) return ChildShown::NoView;
        if (GetAncestor(control, GA_PARENT) != Main()) return ChildShown::Elsewhere;
        const bool shown = (GetWindowLongW(control, GWL_STYLE) & WS_VISIBLE) != 0;
        return shown ? ChildShown::Shown : ChildShown::Hidden;
      });
}

TEST_F(MainWindowTest, EveryShownControlHasItsModelsPlace) {
  int checked = 0;
  for (HWND child : Descendants(Main())) {
    ViewBase* view = ViewBase::ViewOf(child);
    if (view == nullptr || !IsWindowVisible(child)) continue;
    const Bounds& b = view->Model()->bounds;
    const RECT place = PlaceOf(child);
    SCOPED_TRACE(ModelName(child));
    EXPECT_EQ(place.left, Scaled(b.left));
    EXPECT_EQ(place.top, Scaled(b.top));
    auto* label = dynamic_cast<ElLabel*>(view->Model());
    if (label == nullptr || !label->AutoSize) {
      EXPECT_EQ(place.right - place.left, Scaled(b.width));
    }
    if (ClassOf(child) != L"ComboBox") {
      EXPECT_EQ(place.bottom - place.top, Scaled(b.height));
    }
    ++checked;
  }
  EXPECT_GT(checked, 0);
}

TEST_F(MainWindowTest, ControlsDrawInTheModelsFonts) {
  struct Case {
    const char* what;
    HWND window;
    const wchar_t* face;
    int points;
    bool bold;
  };
  const Case cases[] = {
      {"tab strip", Tabs(), L"MS Sans Serif", 10, true},
      {"panel", ShownNamed("Единицы СИ", L"Button"), L"MS Sans Serif", 10, true},
      {"result row", ShownNamed("мбар"), L"MS Sans Serif", 10, true},
      {"link button", ShownNamed("Сталвер", L"Button"), L"Palatino Linotype", 10, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LOGFONTW font{};
    ASSERT_NE(GetObjectW(reinterpret_cast<HFONT>(SendMessageW(c.window, WM_GETFONT, 0, 0)),
                         sizeof(font), &font),
              0);
    EXPECT_STREQ(font.lfFaceName, c.face);
    EXPECT_EQ(font.lfHeight, -MulDiv(c.points, ScreenDpi(), 72));
    EXPECT_EQ(font.lfWeight, c.bold ? FW_BOLD : FW_NORMAL);
    EXPECT_EQ(font.lfCharSet, RUSSIAN_CHARSET) << "the texts are Windows-1251";
  }
}

// Moved to a screen of another resolution, the window takes the place the
// system suggests and every control its model's place and font, scaled.
TEST_F(MainWindowTest, AnotherResolutionScalesPlacesAndFonts) {
  struct Case {
    int dpi;
    RECT suggested;
  };
  const Case cases[] = {
      {144, {150, 150, 150 + 705, 150 + 531}},
      {96, {100, 100, 100 + 470, 100 + 354}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dpi);
    SendMessageW(Main(), WM_DPICHANGED, MAKEWPARAM(c.dpi, c.dpi),
                 reinterpret_cast<LPARAM>(&c.suggested));
    RECT outer;
    GetWindowRect(Main(), &outer);
    EXPECT_EQ(outer.left, c.suggested.left);
    EXPECT_EQ(outer.right - outer.left, c.suggested.right - c.suggested.left);
    const RECT strip = PlaceOf(Tabs());
    EXPECT_EQ(strip.left, MulDiv(6, c.dpi, 96));
    EXPECT_EQ(strip.right - strip.left, MulDiv(452, c.dpi, 96));
    const RECT field = PlaceOf(FieldOfTab(PressureTab));
    EXPECT_EQ(field.bottom - field.top, MulDiv(24, c.dpi, 96));
    LOGFONTW font{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(FieldOfTab(PressureTab), WM_GETFONT, 0, 0)),
               sizeof(font), &font);
    EXPECT_EQ(font.lfHeight, -MulDiv(10, c.dpi, 72));
  }
}

TEST_F(MainWindowTest, EachTabShowsItsPanelsWithFocusInItsValueField) {
  ASSERT_EQ(TabCtrl_GetCurSel(Tabs()), 0);
  EXPECT_EQ(GetFocus(), FieldOfTab(PressureTab)) << "at start";
  for (const test::TabPanels& c : test::kTabPanels) {
    SCOPED_TRACE(c.tab);
    ClickTab(Tabs(), c.tab);
    EXPECT_EQ(program.Scheme().tabStrip->Selected(), c.tab);
    EXPECT_EQ(PanelCaptionAt(kLeftPlace.x, kLeftPlace.y), c.left);
    EXPECT_EQ(PanelCaptionAt(kRightPlace.x, kRightPlace.y), c.right);
    EXPECT_EQ(GetFocus(), FieldOfTab(c.tab));
  }
}

// The pixels of the main window's client area as the screen shows them.
std::vector<COLORREF> ShownPixels(HWND window) {
  RECT client;
  GetClientRect(window, &client);
  MapWindowPoints(window, HWND_DESKTOP, reinterpret_cast<POINT*>(&client), 2);
  const int width = client.right - client.left, height = client.bottom - client.top;
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
  HGDIOBJ old = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, width, height, screen, client.left, client.top, SRCCOPY);
  std::vector<COLORREF> pixels;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) pixels.push_back(GetPixel(memory, x, y));
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  return pixels;
}

// The first showing of every tab, with controls made for it then, draws
// its panels as drawing the whole window again draws them (the power tab's
// unit labels once came out cut and smeared until it was shown again).
// The focused field is left out: its caret blinks.
TEST_F(MainWindowTest, EveryTabDrawsAtItsFirstShowingAsWhenDrawnAgain) {
  RECT client;
  GetClientRect(Main(), &client);
  auto placeOf = [&](HWND window) {
    RECT box;
    GetWindowRect(window, &box);
    MapWindowPoints(HWND_DESKTOP, Main(), reinterpret_cast<POINT*>(&box), 2);
    return box;
  };
  for (int tab : {PressureTab, TemperatureTab, AreaTab, PowerTab}) {
    SCOPED_TRACE(tab);
    if (tab != PressureTab) {
      EXPECT_EQ(FieldOfTab(tab), nullptr) << "not made before its first showing";
      ClickTab(Tabs(), tab);
    }
    // What the window system asks to be drawn may come a moment later.
    for (int round = 0; round < 3; ++round) {
      PumpPending(Views());
      Sleep(100);
    }
    const std::vector<COLORREF> first = ShownPixels(Main());
    RedrawWindow(Main(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    const std::vector<COLORREF> again = ShownPixels(Main());
    ASSERT_EQ(first.size(), again.size());
    const RECT caret = placeOf(GetFocus());
    // The controls of the panels in front that differ, by their text.
    std::vector<std::string> smeared;
    int panels = 0;
    for (HWND panel : Descendants(Main())) {
      if (dynamic_cast<GroupBoxView*>(ViewBase::ViewOf(panel)) == nullptr || !IsWindowVisible(panel))
        continue;
      ++panels;
      std::vector<HWND> parts = Descendants(panel);
      parts.push_back(panel);
      for (HWND part : parts) {
        if (!IsWindowVisible(part)) continue;
        const RECT box = placeOf(part);
        int differing = 0;
        for (LONG y = std::max(box.top, 0L); y < std::min(box.bottom, client.bottom); ++y)
          for (LONG x = std::max(box.left, 0L); x < std::min(box.right, client.right); ++x) {
            const bool inCaretField = x >= caret.left && x < caret.right && y >= caret.top && y < caret.bottom;
            const size_t at = static_cast<size_t>(y * client.right + x);
            if (!inCaretField && first[at] != again[at]) ++differing;
          }
        if (differing > 0) smeared.push_back(U(TextOf(part)) + ": " + std::to_string(differing));
      }
    }
    EXPECT_EQ(panels, 3);
    EXPECT_EQ(smeared, std::vector<std::string>{});
  }
}

TEST_F(MainWindowTest, TabGoesThroughTheWindowAsItIsRead) {
  const std::vector<test::TabReadingOrder> orders = test::ReadingOrders();
  ASSERT_FALSE(orders.empty());
  for (const test::TabReadingOrder& c : orders) {
    SCOPED_TRACE(c.caption);
    const int tab = test::TabCaptioned(program.Scheme(), c.caption);
    ASSERT_GE(tab, 0);
    ClickTab(Tabs(), tab);
    ASSERT_EQ(GetFocus(), FieldOfTab(tab));
    std::vector<std::string> seen, expected(c.order.begin(), c.order.end());
    for (size_t i = 0; i <= c.order.size(); ++i) {
      seen.push_back(ModelName(GetFocus()));
      PressKey(Views(), VK_TAB, L'\t');
    }
    expected.push_back(expected.front());  // round to the value field again
    EXPECT_EQ(seen, expected);
    // Tab has gone one past the value field: Shift+Tab goes back to it and
    // on round to the tab strip.
    PressKey(Views(), VK_TAB, L'\t', false, true);
    EXPECT_EQ(GetFocus(), FieldOfTab(tab));
    PressKey(Views(), VK_TAB, L'\t', false, true);
    EXPECT_EQ(ModelName(GetFocus()), "Величина");
  }
}

TEST_F(MainWindowTest, ControlKeysSwitchTabsRoundAndFocusTheValueField) {
  struct Case {
    WPARAM key;
    bool shift;
    int tab;  // selected afterwards
  };
  const int last = static_cast<int>(program.Scheme().Screens().size()) - 1;
  const Case cases[] = {
      {VK_TAB, false, 1}, {VK_NEXT, false, 2}, {VK_TAB, true, 1},
      {VK_PRIOR, false, 0}, {VK_PRIOR, false, last}, {VK_TAB, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "key " << c.key << (c.shift ? " with Shift" : ""));
    PressKey(Views(), c.key, 0, true, c.shift);
    EXPECT_EQ(TabCtrl_GetCurSel(Tabs()), c.tab);
    EXPECT_EQ(program.Scheme().tabStrip->Selected(), c.tab);
    EXPECT_EQ(GetFocus(), FieldOfTab(c.tab));
  }
}

TEST_F(MainWindowTest, ATypedValueReachesTheResultRowsAndSaveFt) {
  struct Case {
    int tab;
    const wchar_t* typed;
    const char* row;
    const char* shown;
  };
  const Case cases[] = {
      {PressureTab, L"2", "мбар", "2000"},     {PressureTab, L"2", "Па", "200000"},
      {PressureTab, L"2", "МПа", "0.2"},       {TemperatureTab, L"100", "F", "212"},
      {TemperatureTab, L"100", "K", "373.15"}, {AreaTab, L"1000000", "м2", "1"},
      {PowerTab, L"1", "кал/мин", "60"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    ClickTab(Tabs(), c.tab);
    SendMessageW(GetFocus(), EM_SETSEL, 0, -1);
    TypeText(Views(), c.typed);
    EXPECT_EQ(TextOf(FieldOfTab(c.tab)), c.typed);
    EXPECT_EQ(U(TextOf(ShownNamed(c.row))), c.shown);
  }
  WaitForSettingsWrites();
  EXPECT_TRUE(platform.HasFile("save.ft"));
}

TEST_F(MainWindowTest, AUnitPickedFromTheListRecomputesTheRows) {
  struct Case {
    const char* how;
    std::function<void(HWND)> pick;
    int unit;
    const char* bar;  // the "бар" row for 2 of that unit
  };
  const Case cases[] = {
      {"arrow key on the closed list", [&](HWND) { PressKey(Views(), VK_DOWN, 0); }, 1, "0.002"},
      {"arrow key in the open list, then Enter",
       [&](HWND list) {
         SendMessageW(list, CB_SHOWDROPDOWN, TRUE, 0);
         PressKey(Views(), VK_DOWN, 0);
         EXPECT_EQ(program.Scheme().Screen(PressureTab).UnitList()->Selected(), 1)
             << "not picked while the list is open";
         PressKey(Views(), VK_RETURN, L'\r');
       },
       2, "0.000002"},
  };
  SendMessageW(FieldOfTab(PressureTab), EM_SETSEL, 0, -1);
  TypeText(Views(), L"2");
  HWND list = ShownNamed("Ввод исходных данных", L"ComboBox");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    SetFocus(list);
    c.pick(list);
    EXPECT_EQ(SendMessageW(list, CB_GETCURSEL, 0, 0), c.unit);
    EXPECT_EQ(program.Scheme().Screen(PressureTab).UnitList()->Selected(), c.unit);
    EXPECT_EQ(U(TextOf(ShownNamed("бар"))), c.bar);
  }
}

// Another program holds the settings file's lock: the writer thread gives
// up after its bounded wait, and the failure is told on the windows' thread
// through the message loop, with no further save to carry it.
// A save that fails on the writer's thread is told through the message
// loop by a notice the main window owns: it does not wait, and the
// keyboard stays in the field being typed in.
TEST_F(MainWindowTest, AFailedSaveIsToldByANoticeThatLeavesTheKeyboard) {
  const std::wstring lockName = W(platform.dir / "save.ft.lock");
  HANDLE lock = CreateFileW(lockName.c_str(), GENERIC_READ | GENERIC_WRITE,
                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_ALWAYS, 0, nullptr);
  ASSERT_NE(lock, INVALID_HANDLE_VALUE);
  OVERLAPPED whole{};
  ASSERT_TRUE(LockFileEx(lock, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, MAXDWORD,
                         MAXDWORD, &whole));
  SetSettingsWriteBehind(true);
  HWND field = FieldOfTab(PressureTab);
  SetFocus(field);
  TypeText(Views(), L"7");
  auto notices = [&] {
    std::vector<HWND> shown;
    HWND window = nullptr;
    while ((window = FindWindowExW(nullptr, window, L"KvalonNotice", nullptr)) != nullptr)
      if (IsWindowVisible(window)) shown.push_back(window);
    return shown;
  };
  auto pumpUntil = [&](const std::function<bool()>& done, ULONGLONG ms) {
    const ULONGLONG until = GetTickCount64() + ms;
    while (!done() && GetTickCount64() < until) {
      PumpPending(Views());
      Sleep(20);
    }
  };
  pumpUntil([&] { return !notices().empty(); }, 15000);
  pumpUntil([] { return false; }, 1000);  // the writer tries again meanwhile
  std::vector<HWND> shown = notices();
  ASSERT_EQ(shown.size(), 1u) << "once per failure";
  EXPECT_EQ(GetWindow(shown[0], GW_OWNER), Main());
  EXPECT_EQ(U(TextOf(shown[0])), "Квалон");
  auto textOf = [&](HWND notice) {
    std::string text;
    for (HWND child : Descendants(notice)) text += U(TextOf(child));
    return text;
  };
  EXPECT_NE(textOf(shown[0]).find("save.ft"), std::string::npos) << textOf(shown[0]);
  EXPECT_TRUE(platform.boxes.empty()) << "no box that waits";
  EXPECT_EQ(GetFocus(), field) << "the keyboard stays where the user types";

  // A later failure takes the notice's place: one at a time.
  platform.SettingsNotSaved("другая причина"_cp);
  PumpPending(Views());
  shown = notices();
  ASSERT_EQ(shown.size(), 1u) << "one notice at a time";
  EXPECT_NE(textOf(shown[0]).find("другая причина"), std::string::npos) << textOf(shown[0]);
  EXPECT_EQ(GetFocus(), field);

  // The lock is free again: the writer's next try saves the value, and the
  // notice goes.
  UnlockFileEx(lock, 0, MAXDWORD, MAXDWORD, &whole);
  CloseHandle(lock);
  pumpUntil([&] { return notices().empty(); }, 15000);
  EXPECT_TRUE(notices().empty()) << "everything is saved: the notice goes";
  SetSettingsWriteBehind(false);
  EXPECT_TRUE(platform.HasFile("save.ft"));
  for (HWND notice : notices()) DestroyWindow(notice);
}

// A close request is a posted message, which comes out of the queue before
// the keys typed earlier: those are taken first, and reach the field and
// "save.ft".
TEST_F(MainWindowTest, KeysTypedBeforeACloseRequestAreTakenFirst) {
  HWND field = FieldOfTab(PressureTab);
  SetForegroundWindow(Main());
  SetFocus(field);
  SendMessageW(field, EM_SETSEL, 0, -1);
  std::vector<INPUT> keys;
  for (WORD key : {WORD('4'), WORD('7')})
    for (DWORD up : {DWORD(0), DWORD(KEYEVENTF_KEYUP)}) {
      INPUT input{};
      input.type = INPUT_KEYBOARD;
      input.ki.wVk = key;
      input.ki.dwFlags = up;
      keys.push_back(input);
    }
  ASSERT_EQ(SendInput(static_cast<UINT>(keys.size()), keys.data(), sizeof(INPUT)), keys.size());
  PostMessageW(Main(), WM_SYSCOMMAND, SC_CLOSE, 0);
  EXPECT_TRUE(frontEnd.RunLoop());
  EXPECT_TRUE(program.Scheme().mainWindow->closed);
  EXPECT_EQ(TextOf(field), L"47");
  EXPECT_TRUE(WaitForSettingsWrites());
  const std::string saved = test::ReadFileBytes(platform.dir / "save.ft");
  EXPECT_NE(saved.find("[savedate]\r\nDATA=47\r\n"), std::string::npos) << saved;
}

TEST_F(MainWindowTest, TheValueFieldTakesOnlyNumbers) {
  struct Case {
    const char* name;
    std::function<void()> keys;
    const wchar_t* shown;
  };
  const Case cases[] = {
      {"a letter is refused", [&] { TypeText(Views(), L"2x"); }, L"2"},
      {"a comma is the point", [&] { TypeText(Views(), L"1,5"); }, L"1.5"},
      {"the keypad's decimal key types the point",
       [&] {
         TypeText(Views(), L"1");
         PressKey(Views(), VK_DECIMAL, L',');
         TypeText(Views(), L"5");
       },
       L"1.5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetFocus(FieldOfTab(PressureTab));
    SendMessageW(GetFocus(), EM_SETSEL, 0, -1);
    c.keys();
    EXPECT_EQ(TextOf(FieldOfTab(PressureTab)), c.shown);
  }
}

// Typing takes what pasting takes: the blank, no-break or narrow no-break
// space between digit groups, the decimal comma; a second minus is ignored.
// After each key: the field's text and the row "мбар" (the unit is бар).
TEST_F(MainWindowTest, TypingTakesDigitGroupsAndIgnoresASecondMinus) {
  struct Step {
    const wchar_t* shown;
    const char* millibar;
  };
  const std::vector<Step> groups = {
      {L"1", "1000"},       {L"1 ", "1000"},       {L"12", "12000"},      {L"123", "123000"},
      {L"1234", "1234000"}, {L"1234.", "1234000"}, {L"1234.5", "1234500"},
  };
  const struct {
    const wchar_t* keys;
    std::vector<Step> steps;
  } cases[] = {
      {L"1 234,5", groups},
      {L"1\u00A0234,5", groups},
      {L"1\u202F234,5", groups},
      {L"--5", {{L"-", "0"}, {L"-", "0"}, {L"-5", "-5000"}}},
  };
  HWND field = FieldOfTab(PressureTab);
  for (const auto& c : cases) {
    SCOPED_TRACE(U(c.keys));
    const std::wstring keys = c.keys;
    ASSERT_EQ(keys.size(), c.steps.size());
    SetFocus(field);
    SendMessageW(field, EM_SETSEL, 0, -1);
    PressKey(Views(), VK_DELETE, 0);
    for (size_t k = 0; k < keys.size(); ++k) {
      SCOPED_TRACE(k);
      TypeText(Views(), keys.substr(k, 1));
      EXPECT_EQ(TextOf(field), c.steps[k].shown);
      DWORD start = 0, end = 0;
      SendMessageW(field, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                   reinterpret_cast<LPARAM>(&end));
      EXPECT_EQ(end, TextOf(field).size()) << "the caret at the end";
      EXPECT_EQ(U(TextOf(ShownNamed("мбар"))), c.steps[k].millibar);
    }
  }
}

TEST_F(MainWindowTest, TheCalculatorTakesKeysAndShowsTheButtonPressed) {
  ClickTab(Tabs(), AreaTab);
  SetFocus(ShownNamed("7", L"Button"));
  HWND display = ShownNamed("Дисплей калькулятора");
  ASSERT_NE(display, nullptr);
  struct Case {
    const char* keys;  // characters; E Enter, X Escape, D Delete
    const char* shown;
  };
  const Case cases[] = {
      {"12+3=", "15"}, {"X", "0"}, {"1,5*2E", "3"}, {"D", "0"}, {"9/4=", "2.25"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    for (const char* k = c.keys; *k != '\0'; ++k) {
      switch (*k) {
        case 'E': PressKey(Views(), VK_RETURN, L'\r'); break;
        case 'X': PressKey(Views(), VK_ESCAPE, 0x1B); break;
        case 'D': PressKey(Views(), VK_DELETE, 0); break;
        default: PressKey(Views(), 0, static_cast<wchar_t>(*k)); break;
      }
    }
    EXPECT_EQ(U(TextOf(display)), c.shown);
  }
  HWND eight = ShownNamed("8", L"Button");
  PressKey(Views(), VK_ESCAPE, 0x1B);
  PressKey(Views(), 0, L'8');
  EXPECT_TRUE(SendMessageW(eight, BM_GETSTATE, 0, 0) & BST_PUSHED) << "shown pressed";
  // Keys in the value field still type there.
  ClickTab(Tabs(), TemperatureTab);
  TypeText(Views(), L"-4");
  PressKey(Views(), VK_RETURN, L'\r');
  EXPECT_EQ(TextOf(FieldOfTab(TemperatureTab)), L"-4");
  EXPECT_EQ(U(TextOf(display)), "8");
}

TEST_F(MainWindowTest, ControlsCarryAccessibleNames) {
  ClickTab(Tabs(), TemperatureTab);
  struct Case {
    const char* what;
    HWND window;
    const char* name;
  };
  const Case cases[] = {
      {"main window", Main(), "Квалон. Версия 2.6."},
      {"value field", FieldOfTab(TemperatureTab), "Ввод исходных данных"},
      {"unit list", ShownNamed("Ввод исходных данных", L"ComboBox"), "Ввод исходных данных"},
      {"result row", ShownNamed("K"), "K"},
      {"calculator display", ShownNamed("Дисплей калькулятора"), "Дисплей калькулятора"},
      {"calculator button", ShownNamed("+", L"Button"), "+"},
      {"link button", ShownNamed("Сталвер", L"Button"), "Сталвер"},
      {"tab strip", Tabs(), "Величина"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_NE(c.window, nullptr);
    EXPECT_EQ(U(AccessibleName(c.window)), c.name);
  }
}

// The unit beside a result field names the field; a screen reader hears it
// there, not once more as a label of its own.
TEST_F(MainWindowTest, AUnitLabelIsReadOnlyAsItsFieldsName) {
  ClickTab(Tabs(), TemperatureTab);
  HWND results = ShownNamed("Температура", L"Button");
  HWND calculator = ShownNamed("Калькулятор", L"Button");
  struct Case {
    const char* what;
    HWND label;
    bool unread;
  };
  const Case cases[] = {
      {"unit label of a result row", FindWindowExW(results, nullptr, L"Static", L"K"), true},
      {"another unit label", FindWindowExW(results, nullptr, L"Static", W("Ранкина").c_str()), true},
      {"the calculator's first number", FindWindowExW(calculator, nullptr, L"Static", L"0"), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_NE(c.label, nullptr);
    EXPECT_EQ(AccessibleInvisible(c.label), c.unread);
  }
  EXPECT_FALSE(AccessibleInvisible(ShownNamed("K"))) << "the field itself is read";
}

TEST_F(MainWindowTest, TheLinkButtonHasItsToolTip) {
  HWND link = ShownNamed("Сталвер", L"Button");
  HWND tip = ToolTipOf(link);
  ASSERT_NE(tip, nullptr);
  EXPECT_EQ(ClassOf(tip), L"tooltips_class32");
  EXPECT_TRUE(GetWindowLongW(tip, GWL_EXSTYLE) & WS_EX_TOPMOST);
  EXPECT_EQ(SendMessageW(tip, TTM_GETDELAYTIME, TTDT_INITIAL, 0), 500);
  EXPECT_EQ(SendMessageW(tip, TTM_GETDELAYTIME, TTDT_AUTOPOP, 0), 5000);
  LOGFONTW font{};
  GetObjectW(reinterpret_cast<HFONT>(SendMessageW(tip, WM_GETFONT, 0, 0)), sizeof(font), &font);
  EXPECT_STREQ(font.lfFaceName, L"Tahoma");
  EXPECT_EQ(font.lfHeight, -MulDiv(8, ScreenDpi(), 72));
  EXPECT_EQ(TipOf(link), "Нажав на кнопку вы попадете на наш сайт");
  EXPECT_EQ(ToolTipOf(FieldOfTab(PressureTab)), nullptr) << "no text, no tip";
}

// The menu's third item switches every row between the exact definitions
// and the tables' factors, and says which is in use.
TEST_F(MainWindowTest, TheMenusThirdItemChoosesTheFactors) {
  SetFocus(FieldOfTab(PressureTab));
  SendMessageW(GetFocus(), EM_SETSEL, 0, -1);
  TypeText(Views(), L"2");
  HWND mmHg = ShownNamed("мм.рт.ст.");
  EXPECT_EQ(U(TextOf(mmHg)), "1500.12315169131");
  EXPECT_EQ(Cp1251ToUtf8(program.Scheme().mainMenu->Items()[2]), "Множители: точные");
  ChooseMenuItem(Main(), 2);
  PumpPending(Views());
  EXPECT_EQ(U(TextOf(mmHg)), "1500.128");
  EXPECT_EQ(Cp1251ToUtf8(program.Scheme().mainMenu->Items()[2]), "Множители: табличные");
  ChooseMenuItem(Main(), 2);
  PumpPending(Views());
  EXPECT_EQ(U(TextOf(mmHg)), "1500.12315169131");
}

// The language's item switches every text at once; in both languages the
// menu bar keeps to one line, so nothing below it moves, and the typed
// value stays.
TEST_F(MainWindowTest, TheLanguagesItemSwitchesTheTextsAndTheBarKeepsToOneLine) {
  SetFocus(FieldOfTab(PressureTab));
  SendMessageW(GetFocus(), EM_SETSEL, 0, -1);
  TypeText(Views(), L"2");
  for (const char* caption : {"Kvalon. Version 2.6.", "Квалон. Версия 2.6."}) {
    ChooseMenuItem(Main(), GetMenuItemCount(GetMenu(Main())) - 1);
    PumpPending(Views());
    wchar_t title[64] = {};
    GetWindowTextW(Main(), title, 64);
    EXPECT_EQ(U(title), caption);
    EXPECT_EQ(U(TextOf(FieldOfTab(PressureTab))), "2") << "the typed value stays";
    MENUBARINFO bar{};
    bar.cbSize = sizeof(MENUBARINFO);
    ASSERT_TRUE(GetMenuBarInfo(Main(), OBJID_MENU, 0, &bar));
    EXPECT_LE(bar.rcBar.bottom - bar.rcBar.top, GetSystemMetrics(SM_CYMENU) + 1)
        << caption << ": one line of items";
  }
}

TEST_F(MainWindowTest, TheMenuShowsTheTextWindowsWhichHideWhenClosed) {
  HMENU bar = GetMenu(Main());
  ASSERT_NE(bar, nullptr);
  ASSERT_EQ(GetMenuItemCount(bar), 4)
      << "the help, the licence, the choice of factors, the choice of language";
  EXPECT_TRUE(GetMenuState(bar, 0, MF_BYPOSITION) & MF_OWNERDRAW);
  struct Case {
    int item;
    ElForm* form;
    ElMemo* memo;
    const char* resource;
    SIZE size;
    bool scrolls;
  };
  const Case cases[] = {
      {0, program.Scheme().HelpForm(), program.Scheme().HelpScheme()->text, "Str3", {436, 265}, false},
      {1, program.Scheme().LicenceForm(), program.Scheme().LicenceScheme()->text, "Str2", {502, 382}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.resource);
    EXPECT_EQ(FormWindow(c.form), nullptr) << "made when first chosen";
    EXPECT_EQ(ViewBase::HandleOf(c.memo), nullptr);
    ChooseMenuItem(Main(), c.item);
    PumpPending(Views());
    HWND window = FormWindow(c.form);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(IsWindowVisible(window));
    EXPECT_EQ(GetActiveWindow(), window) << "brought to the front";
    EXPECT_EQ(U(TextOf(window)), "Помощь");
    EXPECT_EQ(GetWindow(window, GW_OWNER), Main());
    EXPECT_TRUE(GetWindowLongW(window, GWL_STYLE) & WS_THICKFRAME);
    RECT outer;
    GetWindowRect(window, &outer);
    EXPECT_EQ(outer.left, Scaled(35));
    EXPECT_EQ(outer.top, Scaled(170)) << "below the main window's menu bar";
    EXPECT_EQ(outer.right - outer.left, Scaled(c.size.cx));
    EXPECT_EQ(outer.bottom - outer.top, Scaled(c.size.cy));
    HWND memo = ViewBase::HandleOf(c.memo);
    ASSERT_NE(memo, nullptr);
    EXPECT_EQ(TextOf(memo), ToWide(c.memo->Text()));
    EXPECT_GT(c.memo->Text().size(), 100u);
    EXPECT_TRUE(GetWindowLongW(memo, GWL_STYLE) & ES_READONLY);
    EXPECT_EQ((GetWindowLongW(memo, GWL_STYLE) & WS_VSCROLL) != 0, c.scrolls);
    RECT client, filled;
    GetClientRect(window, &client);
    GetWindowRect(memo, &filled);
    EXPECT_EQ(filled.right - filled.left, client.right) << "the text fills the window";
    SendMessageW(memo, WM_CHAR, L'x', 1);
    EXPECT_EQ(TextOf(memo), ToWide(c.memo->Text())) << "typing changes nothing";
    SendMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindowVisible(window));
    EXPECT_TRUE(IsWindow(window)) << "only hidden";
    EXPECT_TRUE(IsWindowVisible(Main()));
    ChooseMenuItem(Main(), c.item);
    PumpPending(Views());
    EXPECT_EQ(FormWindow(c.form), window) << "the same window again";
    EXPECT_TRUE(IsWindowVisible(window));
    SendMessageW(window, WM_CLOSE, 0, 0);
  }
}

// Escape closes the help and the licence window as their close box does,
// right after it opened and with the keyboard in its text; on the main
// window it closes nothing.
TEST_F(MainWindowTest, EscapeClosesATextWindowButNotTheMainOne) {
  HWND field = FieldOfTab(PressureTab);
  for (ElForm* form : {program.Scheme().HelpForm(), program.Scheme().LicenceForm()}) {
    for (bool inText : {false, true}) {
      SCOPED_TRACE(Cp1251ToUtf8(form->accessibleName) + (inText ? ", in the text" : ""));
      SetFocus(field);
      ChooseMenuItem(Main(), form == program.Scheme().HelpForm() ? 0 : 1);
      PumpPending(Views());
      HWND window = FormWindow(form);
      ASSERT_NE(window, nullptr);
      ASSERT_TRUE(IsWindowVisible(window));
      if (inText) SetFocus(GetWindow(window, GW_CHILD));
      PressKey(Views(), VK_ESCAPE, 0);
      EXPECT_FALSE(IsWindowVisible(window));
      EXPECT_FALSE(form->visible);
      EXPECT_EQ(GetActiveWindow(), Main());
      EXPECT_EQ(GetFocus(), field) << "the keyboard goes on where it was";
    }
  }
  PressKey(Views(), VK_ESCAPE, 0);
  EXPECT_TRUE(IsWindowVisible(Main()));
  EXPECT_FALSE(program.Scheme().mainWindow->closed);
}

// While a text window is open the other menu item can still be chosen: the
// window does not cover the main window's menu bar.
TEST_F(MainWindowTest, ATextWindowLeavesTheMenuBarFree) {
  MENUBARINFO bar{};
  bar.cbSize = sizeof(bar);
  ASSERT_TRUE(GetMenuBarInfo(Main(), OBJID_MENU, 0, &bar));
  for (int item : {0, 1}) {
    SCOPED_TRACE(item);
    ChooseMenuItem(Main(), item);
    PumpPending(Views());
    HWND window = FormWindow(item == 0 ? program.Scheme().HelpForm() : program.Scheme().LicenceForm());
    ASSERT_NE(window, nullptr);
    RECT outer, common;
    GetWindowRect(window, &outer);
    EXPECT_FALSE(IntersectRect(&common, &outer, &bar.rcBar))
        << "window top " << outer.top << ", menu bar bottom " << bar.rcBar.bottom;
    RECT other{};
    ASSERT_TRUE(GetMenuItemRect(Main(), GetMenu(Main()), 1 - item, &other));
    const POINT middle{(other.left + other.right) / 2, (other.top + other.bottom) / 2};
    EXPECT_EQ(WindowFromPoint(middle), Main()) << "the other item is there to click";
    SendMessageW(window, WM_CLOSE, 0, 0);
  }
}

// The portable program opens its own page from the user's temporary
// folder, but the help and licence texts name no folder of the user.
TEST_F(MainWindowTest, TheLinkOpensThePageWhichTheTextsNameWithoutTheUsersFolder) {
  SendMessageW(ShownNamed("Сталвер", L"Button"), BM_CLICK, 0, 0);
  PumpPending(Views());
  ASSERT_EQ(platform.opened.size(), 1u);
  const std::string& opened = platform.opened.front();
  EXPECT_EQ(opened.rfind("file:///", 0), 0u) << opened;
  std::string tempDir = platform.TempDir();
  std::replace(tempDir.begin(), tempDir.end(), '\\', '/');
  for (int item : {0, 1}) {
    ChooseMenuItem(Main(), item);
    PumpPending(Views());
    ElForm* form = item == 0 ? program.Scheme().HelpForm() : program.Scheme().LicenceForm();
    SCOPED_TRACE(Cp1251ToUtf8(form->accessibleName));
    HWND memo = GetWindow(FormWindow(form), GW_CHILD);
    std::string text = U(TextOf(memo));
    EXPECT_EQ(text.find("file:"), std::string::npos) << text;
    std::replace(text.begin(), text.end(), '\\', '/');
    EXPECT_EQ(text.find(tempDir), std::string::npos) << tempDir;
    EXPECT_NE(text.find("кнопка «Сталвер» в главном окне"), std::string::npos) << text;
    SendMessageW(FormWindow(form), WM_CLOSE, 0, 0);
  }
}

// The keyboard goes on where the user left it when the main window is
// active again (after the help window closes, after a message box), and a
// click beside the controls does not take it away.
TEST_F(MainWindowTest, TheFocusComesBackWhereItWas) {
  struct Case {
    const char* what;
    std::function<void()> away;
  };
  const Case cases[] = {
      {"help window shown and closed",
       [&] {
         ChooseMenuItem(Main(), 0);
         PumpPending(Views());
         HWND help = FormWindow(program.Scheme().HelpForm());
         EXPECT_EQ(GetActiveWindow(), help);
         SendMessageW(help, WM_CLOSE, 0, 0);
         PumpPending(Views());
       }},
      {"focus given to the frame", [&] { SetFocus(Main()); }},
      {"click on a panel's empty place",
       [&] {
         HWND panel = ShownNamed("Единицы СИ", L"Button");
         SendMessageW(panel, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(100, 190));
         SendMessageW(panel, WM_LBUTTONUP, 0, MAKELPARAM(100, 190));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HWND field = ShownNamed("мбар");
    SetFocus(field);
    c.away();
    EXPECT_EQ(GetActiveWindow(), Main());
    EXPECT_EQ(GetFocus(), field);
  }
}

TEST_F(MainWindowTest, TheProgramCarriesItsIconVersionAndCommonControls) {
  for (int size : {16, 32, 48, 256}) {
    SCOPED_TRACE(size);
    HANDLE icon = LoadImageW(GetModuleHandleW(nullptr), L"ICON0", IMAGE_ICON, size, size, 0);
    EXPECT_NE(icon, nullptr);
    if (icon != nullptr) DestroyIcon(static_cast<HICON>(icon));
  }
  wchar_t path[MAX_PATH];
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::vector<BYTE> info(GetFileVersionInfoSizeW(path, nullptr));
  ASSERT_FALSE(info.empty());
  ASSERT_TRUE(GetFileVersionInfoW(path, 0, static_cast<DWORD>(info.size()), info.data()));
  const std::pair<const wchar_t*, const char*> values[] = {
      {L"ProductName", "Квалон"}, {L"FileVersion", "2.6"}, {L"ProductVersion", "2.6"}};
  for (const auto& [key, expected] : values) {
    SCOPED_TRACE(U(key));
    void* value = nullptr;
    UINT length = 0;
    const std::wstring where = std::wstring(L"\\StringFileInfo\\041904B0\\") + key;
    ASSERT_TRUE(VerQueryValueW(info.data(), where.c_str(), &value, &length));
    EXPECT_EQ(U(static_cast<const wchar_t*>(value)), expected);
  }
  // The manifest sends comctl32.dll to common controls 6 and makes the
  // program aware of each monitor's resolution.
  ACTCTX_SECTION_KEYED_DATA redirected{};
  redirected.cbSize = sizeof(redirected);
  EXPECT_TRUE(FindActCtxSectionStringW(0, nullptr, ACTIVATION_CONTEXT_SECTION_DLL_REDIRECTION,
                                       L"comctl32.dll", &redirected));
  EXPECT_EQ(GetAwarenessFromDpiAwarenessContext(GetThreadDpiAwarenessContext()),
            DPI_AWARENESS_PER_MONITOR_AWARE);
}

// The text on the clipboard, as UTF-8 ("<none>" when there is none).
std::string ClipboardText() {
  std::string text = "<none>";
  if (!OpenClipboard(nullptr)) return text;
  if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
    if (const auto* chars = static_cast<const wchar_t*>(GlobalLock(data))) {
      text = U(chars);
      GlobalUnlock(data);
    }
  }
  CloseClipboard();
  return text;
}

void SetClipboardText(const wchar_t* text) {
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  const size_t bytes = (wcslen(text) + 1) * sizeof(wchar_t);
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
  memcpy(GlobalLock(memory), text, bytes);
  GlobalUnlock(memory);
  SetClipboardData(CF_UNICODETEXT, memory);
  CloseClipboard();
}

// The client point of the middle of character `index` of an edit field.
LPARAM PointOfCharacter(HWND field, int index) {
  const auto here = SendMessageW(field, EM_POSFROMCHAR, index, 0);
  const auto next = SendMessageW(field, EM_POSFROMCHAR, index + 1, 0);
  int x = static_cast<short>(LOWORD(here)) + 2;
  if (next != -1) x = (static_cast<short>(LOWORD(here)) + static_cast<short>(LOWORD(next))) / 2;
  return MAKELPARAM(x, static_cast<short>(HIWORD(here)) + 4);
}

std::pair<DWORD, DWORD> SelectionOf(HWND field) {
  DWORD start = 0, end = 0;
  SendMessageW(field, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  return {start, end};
}

TEST_F(MainWindowTest, ADoubleClickSelectsTheWholeNumber) {
  struct Case {
    const wchar_t* typed;
    const char* row;  // nullptr: the value field
    const char* shown;
  };
  const Case cases[] = {
      {L"1.87516", "мбар", "1875.16"},
      {L"1e-10", "бар", "0.0000000001"},
      {L"-2.5", "кПа", "-250"},
      {L"-1.5e3", nullptr, "-1.5e3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    SetFocus(FieldOfTab(PressureTab));
    SendMessageW(GetFocus(), EM_SETSEL, 0, -1);
    TypeText(Views(), c.typed);
    HWND field = c.row != nullptr ? ShownNamed(c.row) : FieldOfTab(PressureTab);
    ASSERT_EQ(U(TextOf(field)), c.shown);
    const int length = static_cast<int>(TextOf(field).size());
    for (int index : {0, length - 2, length - 1}) {
      SendMessageW(field, EM_SETSEL, 0, 0);
      const LPARAM at = PointOfCharacter(field, index);
      SendMessageW(field, WM_LBUTTONDOWN, MK_LBUTTON, at);
      SendMessageW(field, WM_LBUTTONUP, 0, at);
      SendMessageW(field, WM_LBUTTONDBLCLK, MK_LBUTTON, at);
      SendMessageW(field, WM_LBUTTONUP, 0, at);
      EXPECT_EQ(SelectionOf(field), std::make_pair(DWORD{0}, static_cast<DWORD>(length)))
          << "at character " << index;
    }
  }
}

TEST_F(MainWindowTest, CopyInAResultFieldCopiesItsWholeText) {
  SetFocus(FieldOfTab(PressureTab));
  SendMessageW(GetFocus(), EM_SETSEL, 0, -1);
  TypeText(Views(), L"1.87516");
  HWND field = ShownNamed("мбар");
  struct Case {
    const char* how;
    DWORD start, end;
    const char* copied;
  };
  const Case cases[] = {
      {"caret inside, nothing selected", 2, 2, "1875.16"},
      {"caret at the end", 7, 7, "1875.16"},
      {"a part selected", 0, 4, "1875"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    SetClipboardText(L"old");
    SetFocus(field);
    SendMessageW(field, EM_SETSEL, c.start, c.end);
    PressKey(Views(), 'C', L'\x03', true);
    EXPECT_EQ(ClipboardText(), c.copied);
  }
  // In the value field Copy copies only what is selected, as anywhere.
  SetClipboardText(L"old");
  SetFocus(FieldOfTab(PressureTab));
  SendMessageW(GetFocus(), EM_SETSEL, 1, 1);
  PressKey(Views(), 'C', L'\x03', true);
  EXPECT_EQ(ClipboardText(), "old");
}

// The height of the ink of `color` in the columns [from, to) of `window`.
int InkHeight(HWND window, int from, int to, COLORREF color) {
  RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  RECT client;
  GetClientRect(window, &client);
  HDC dc = GetDC(window);
  int top = client.bottom, bottom = -1;
  for (int y = 0; y < client.bottom; ++y)
    for (int x = std::max(from, 0); x < std::min(to, static_cast<int>(client.right)); ++x) {
      const COLORREF pixel = GetPixel(dc, x, y);
      const int distance = std::abs(GetRValue(pixel) - GetRValue(color)) +
                           std::abs(GetGValue(pixel) - GetGValue(color)) +
                           std::abs(GetBValue(pixel) - GetBValue(color));
      if (pixel != CLR_INVALID && distance < 120) {
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
    }
  ReleaseDC(window, dc);
  return bottom < 0 ? 0 : bottom - top + 1;
}

struct Ends {
  int start, end, digit;
};
Ends InkAtTheEnds(HWND field) {
  auto* view = dynamic_cast<EditView*>(ViewBase::ViewOf(field));
  const COLORREF ink = ToColorRef(view->Edit()->font.color);
  RECT room{};
  SendMessageW(field, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&room));
  const int mark = 6;
  return {InkHeight(field, room.left, room.left + mark, ink),
          InkHeight(field, room.right - mark, room.right, ink),
          InkHeight(field, room.left, room.right, ink)};
}

TEST_F(MainWindowTest, ACutResultShowsAnEllipsisAndIsWholeInItsTip) {
  struct Case {
    const wchar_t* typed;
    const char* row;
    bool cut;
  };
  const Case cases[] = {
      {L"1e-15", "кг/мм2", true},
      {L"1e20", "мкбар", true},
      {L"2", "мкбар", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(U(c.typed) + " " + c.row);
    SetFocus(FieldOfTab(PressureTab));
    SendMessageW(GetFocus(), EM_SETSEL, 0, -1);
    TypeText(Views(), c.typed);
    HWND field = ShownNamed(c.row);
    auto* view = dynamic_cast<EditView*>(ViewBase::ViewOf(field));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->TextCut(), c.cut) << U(TextOf(field));
    EXPECT_EQ(TipOf(field), c.cut ? U(TextOf(field)) : "");
    const Ends ends = InkAtTheEnds(field);
    EXPECT_GT(ends.start, ends.digit / 2) << "the text starts with a digit";
    if (c.cut) {
      EXPECT_LT(ends.end, ends.digit / 2) << "low dots at the end, no digit";
    }
  }
}

// A number too long for the value field, typed: while the user edits it
// the field scrolls to the caret and marks nothing; once the focus has gone
// the hidden start is marked. Whole in the tip either way.
TEST_F(MainWindowTest, TheValueFieldBeingEditedScrollsToTheCaretUnmarked) {
  HWND field = FieldOfTab(PressureTab);
  SetFocus(field);
  SendMessageW(field, EM_SETSEL, 0, -1);
  TypeText(Views(), L"123456789");
  auto* view = dynamic_cast<EditView*>(ViewBase::ViewOf(field));
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(view->TextCut());
  EXPECT_EQ(TipOf(field), "123456789");
  Ends ends = InkAtTheEnds(field);
  EXPECT_GT(ends.start, ends.digit / 2) << "a digit at the start, no dots";
  EXPECT_GT(ends.end, ends.digit / 2) << "the last digit at the caret";
  SetFocus(ShownNamed("Ввод исходных данных", L"ComboBox"));
  PumpPending(Views());
  ends = InkAtTheEnds(field);
  EXPECT_LT(ends.start, ends.digit / 2) << "low dots at the start";
  EXPECT_GT(ends.end, ends.digit / 2);
}

// The calculator's first-number line cuts a long number as the result
// fields do, its first digits and an ellipsis, whole in its tip; the closed
// unit list marks a name too long for it, whole in its tip.
TEST_F(MainWindowTest, TheFirstNumberLineAndTheClosedUnitListMarkTheirCut) {
  ClickTab(Tabs(), AreaTab);
  SetFocus(ShownNamed("7", L"Button"));
  HWND line = ViewBase::HandleOf(program.Scheme().CalculatorPanel()->firstOperand);
  ASSERT_NE(line, nullptr);
  auto* lineView = dynamic_cast<LabelView*>(ViewBase::ViewOf(line));
  ASSERT_NE(lineView, nullptr);
  for (wchar_t key : std::wstring(L"9+")) PressKey(Views(), 0, key);
  EXPECT_FALSE(lineView->CaptionCut());
  EXPECT_EQ(TextOf(line), L"9");
  EXPECT_EQ(TipOf(line), "");
  PressKey(Views(), VK_ESCAPE, 0x1B);  // CE
  for (wchar_t key : std::wstring(30, L'9') + L"+") PressKey(Views(), 0, key);
  EXPECT_TRUE(lineView->CaptionCut());
  const std::wstring shown = TextOf(line);
  ASSERT_GE(shown.size(), 2u);
  EXPECT_EQ(shown.back(), L'\x2026');
  EXPECT_EQ(shown.substr(0, shown.size() - 1), std::wstring(shown.size() - 1, L'9'));
  EXPECT_EQ(TipOf(line), std::string(30, '9'));

  HWND units = ShownNamed("Ввод исходных данных", L"ComboBox");
  auto* unitsView = dynamic_cast<ComboView*>(ViewBase::ViewOf(units));
  ASSERT_NE(unitsView, nullptr);
  const ElComboBox* model = program.Scheme().Screen(AreaTab).UnitList();
  auto pick = [&](int index) {
    SendMessageW(units, CB_SETCURSEL, index, 0);
    SendMessageW(GetParent(units), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(units), CBN_SELENDOK),
                 reinterpret_cast<LPARAM>(units));
  };
  pick(0);  // квадратный миллиметр
  ASSERT_EQ(model->Selected(), 0);
  EXPECT_TRUE(unitsView->ItemCut());
  const std::wstring item = unitsView->ShownItem();
  EXPECT_EQ(item.rfind(L"квадратный ", 0), 0u) << U(item);
  EXPECT_EQ(item.back(), L'\x2026');
  EXPECT_EQ(TipOf(units), "квадратный миллиметр");
  pick(5);  // гектар
  ASSERT_EQ(model->Selected(), 5);
  EXPECT_FALSE(unitsView->ItemCut());
  EXPECT_EQ(unitsView->ShownItem(), L"гектар");
  EXPECT_EQ(TipOf(units), "");
}

// A long value restored from "save.ft" is cut in the narrow value field:
// the field has the focus at start, so it shows the digits by the caret,
// at the end, unmarked; whole in its tip.
TEST(RestoredFieldTest, ACutValueFromTheSettingsFileIsWholeInItsTip) {
  TestPlatform platform;
  {
    std::FILE* file = _wfopen(W(platform.dir / "save.ft").c_str(), L"wb");
    ASSERT_NE(file, nullptr);
    std::fputs("[savt]\r\nDATA=0\r\n[savedate]\r\nDATA=0.000000000000001\r\n", file);
    std::fclose(file);
  }
  Win32FrontEnd frontEnd{platform};
  RunningProgram program{platform, frontEnd};
  HWND field = ViewBase::HandleOf(program.Scheme().ValueField(PressureTab));
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(TextOf(field), L"0.000000000000001") << "the text is kept";
  EXPECT_EQ(TipOf(field), "0.000000000000001");
  ASSERT_EQ(GetFocus(), field);
  const Ends ends = InkAtTheEnds(field);
  EXPECT_GT(ends.start, ends.digit / 2) << "no dots at the start while edited";
  EXPECT_GT(ends.end, ends.digit / 2) << "the last digit at the caret";
}

// Alt+F4 closes the main window also from the unit list, which takes F4
// for itself.
TEST_F(MainWindowTest, AltF4ClosesTheWindowFromTheUnitList) {
  HWND list = nullptr;
  for (HWND child : Descendants(GetParent(FieldOfTab(PressureTab))))
    if (ClassOf(child) == L"ComboBox" && IsWindowVisible(child)) list = child;
  ASSERT_NE(list, nullptr);
  SetFocus(list);
  MSG key{};
  key.hwnd = GetFocus();
  key.message = WM_SYSKEYDOWN;
  key.wParam = VK_F4;
  key.lParam = 1 | (1 << 29);  // Alt held
  EXPECT_TRUE(HandleKey(Views(), key, KeyModifiers{false, false, true}));
  PumpPending(Views());
  EXPECT_TRUE(program.Scheme().mainWindow->closed);
  key.wParam = VK_F5;
  EXPECT_FALSE(HandleKey(Views(), key, KeyModifiers{false, false, true})) << "other keys go on";
}

// The calculator's captions are drawn in their own font and colour (Arial
// 12 bold, navy), not in the system's black.
TEST_F(MainWindowTest, CalculatorCaptionsAreNavy) {
  ClickTab(Tabs(), TemperatureTab);
  for (const char* caption : {"7", "CE", "="}) {
    SCOPED_TRACE(caption);
    HWND button = ShownNamed(caption, L"Button");
    ASSERT_NE(button, nullptr);
    RedrawWindow(button, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    RECT client;
    GetClientRect(button, &client);
    HDC dc = GetDC(button);
    int navy = 0, black = 0;
    for (int y = 4; y < client.bottom - 4; ++y)
      for (int x = 4; x < client.right - 4; ++x) {
        const COLORREF pixel = GetPixel(dc, x, y);
        if (pixel == RGB(0, 0, 0x80)) ++navy;
        if (pixel == RGB(0, 0, 0)) ++black;
      }
    ReleaseDC(button, dc);
    EXPECT_GT(navy, 6);
    EXPECT_EQ(black, 0);
  }
}

}  // namespace
}  // namespace kv
