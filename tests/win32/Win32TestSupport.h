// What the native view tests share: a platform that keeps "save.ft" in a
// scratch folder and records what would leave the program (boxes,
// addresses), and ways to act on the real windows as the system does when
// a user clicks, types or presses keys.
#pragma once

#include <windows.h>

#include <filesystem>
#include <string>
#include <vector>

#include "win32/Win32Platform.h"
#include "support/ScratchDir.h"

namespace kv {

class MainViews;

struct SeenBox {
  std::string text;     // UTF-8
  std::string caption;  // UTF-8
  bool hadWindow = false;  // a window of the program existed when it was shown
};

class TestPlatform : public Win32Platform {
 public:
  TestPlatform() { SetPlatform(this); }
  ~TestPlatform() override { SetPlatform(nullptr); }

  std::string ExecutableDir() override { return dir.dir(); }
  // Russian whatever the machine speaks, unless a test asks for English.
  Language SystemLanguage() override { return language; }
  Language language = Language::Russian;
  void ShowMessage(std::string_view text, std::string_view caption) override;
  void OpenUrl(std::string_view address) override { opened.emplace_back(address); }
  bool HasFile(const char* name) const { return std::filesystem::exists(dir / name); }

  test::ScratchDir dir{"kvalon-win32"};
  std::vector<SeenBox> boxes;
  std::vector<std::string> opened;
};

// UTF-8 to UTF-16 and back, for expectations written in the test's source.
std::wstring W(std::string_view utf8);
std::string U(std::wstring_view wide);

// The window's class name and text.
std::wstring ClassOf(HWND window);
std::wstring TextOf(HWND window);
// The window's place in its parent's client area (a top-level window's on
// the screen), and its size.
RECT PlaceOf(HWND window);

// Handles every waiting message as the program's loop does.
void PumpPending(MainViews& views);
// Sends a key press to the keyboard focus through the program's loop: the
// key down with the modifiers held, and the character it types (none
// when `character` is 0).
void PressKey(MainViews& views, WPARAM key, wchar_t character, bool control = false,
              bool shift = false);
// Types `text` into the focused control, one character at a time.
void TypeText(MainViews& views, std::wstring_view text);
// Clicks tab `index` of the tab strip: the selection changes and the
// strip tells its parent.
void ClickTab(HWND tabStrip, int index);
// Chooses item `index` of the window's menu bar.
void ChooseMenuItem(HWND window, int index);

// The accessible name that a screen reader gets for the window's client
// object, or "<none>" when there is none.
std::wstring AccessibleName(HWND window);
// Whether the window's client object says it is invisible (a screen
// reader skips it).
bool AccessibleInvisible(HWND window);

}  // namespace kv
