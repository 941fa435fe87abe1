// The entry's argument 1: "/ih" shows the information box and nothing else;
// every other argument runs the program, which ends when its main window
// is closed, also while the help window is open.
#include <windows.h>

#include <gtest/gtest.h>

#include "win32/FrontEnd.h"
#include "win32/Win32TestSupport.h"

namespace kv {
namespace {

int closesSent = 0;
bool helpFirst = false;  // the help window is open when the main window closes

// A thread timer: closes the main window as a user would, once it is there,
// after opening the help window when asked to.
void CALLBACK CloseMainWindow(HWND, UINT, UINT_PTR timer, DWORD) {
  HWND main = FindWindowW(L"KvalonWindow", W("Квалон. Версия 2.6.").c_str());
  if (main == nullptr || !IsWindowVisible(main)) return;
  KillTimer(nullptr, timer);
  if (helpFirst) {
    ChooseMenuItem(main, 0);
    EXPECT_NE(FindWindowW(L"KvalonWindow", W("Помощь").c_str()), nullptr);
  }
  ++closesSent;
  PostMessageW(main, WM_CLOSE, 0, 0);
}

TEST(EntryTest, OnlyTheInformationArgumentShowsTheBox) {
  struct Case {
    const char* argument1;
    bool box;
    bool withHelpOpen = false;
  };
  const Case cases[] = {
      {"/ih", true},   {"\"/ih\"", true}, {"/IH", false}, {"/ihx", false},
      {"-ih", false},  {"", false},      {"", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << '"' << c.argument1 << '"'
                                    << (c.withHelpOpen ? " with the help window open" : ""));
    TestPlatform platform;
    closesSent = 0;
    helpFirst = c.withHelpOpen;
    const UINT_PTR timer = SetTimer(nullptr, 0, 50, CloseMainWindow);
    Win32FrontEnd frontEnd(platform);
    EXPECT_EQ(RunWindowProgram(c.argument1, platform, frontEnd), 0);
    KillTimer(nullptr, timer);
    if (c.box) {
      ASSERT_EQ(platform.boxes.size(), 1u);
      EXPECT_EQ(platform.boxes[0].text, "Сделано в конструкторе схем.");
      EXPECT_EQ(platform.boxes[0].caption, "Сведения");
      EXPECT_FALSE(platform.boxes[0].hadWindow) << "no window of the program";
      EXPECT_FALSE(platform.HasFile("save.ft")) << "no settings read or written";
      EXPECT_EQ(closesSent, 0);
    } else {
      EXPECT_TRUE(platform.boxes.empty());
      EXPECT_EQ(closesSent, 1) << "the program ran until its window was closed";
    }
    EXPECT_EQ(FindWindowW(L"KvalonWindow", nullptr), nullptr) << "every window is gone";
  }
}

}  // namespace
}  // namespace kv
