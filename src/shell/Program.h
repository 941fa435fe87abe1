// What both front ends share: the argument rule, the "/ih" information box,
// and the life of the main scheme (build, start, close, destroy). Headless:
// a test runs the whole program with a message loop of its own.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace kv {

class ElForm;
class MainWindowScheme;

// Argument 1 as the program compares it: one pair of enclosing double
// quotes is removed when the text is longer than one character.
std::string StripEnclosingQuotes(std::string_view argument);
// True when argument 1 (before stripping) asks for the information box:
// exactly "/ih", case-sensitive. An absent argument is "" and never does.
bool IsInfoArgument(std::string_view argument1);
// The answer to argument 1 "--help" (a short usage text) or "--version",
// which the program prints and exits with 0 before any window or display
// is needed; nullptr for every other argument.
const char* CommandLineAnswer(std::string_view argument1);
// Shows "Сделано в конструкторе схем." captioned "Сведения" through the
// installed platform.
void ShowInfoBox();

// Builds the main scheme into the process state (which must hold none): no
// signal is delivered while it is built. Returns it.
MainWindowScheme& BuildMainScheme();
// The main scheme of the process state, or nullptr.
MainWindowScheme* TheMainScheme();
// The main window's start routine, in this order: applies its Visible
// setting to the application, switches dispatch on, runs the start-up list.
void StartMainWindow(ElForm& mainWindow);
// StartMainWindow for the main scheme's window (every screen restores
// "save.ft"; the main window becomes visible).
void StartMainScheme();
// The user closes the main window: owned windows hide, dispatch goes off
// and the main window's `closed` is set.
void CloseMainScheme();
// Frees the main scheme (elements in reverse order of creation) and puts
// the runtime back as it was before building.
void DestroyMainScheme();

// The whole program. `arguments` are the process arguments without the
// program path (arguments[0] is argument 1). "/ih": the box, nothing built.
// Otherwise build, start, `messageLoop` (returns when the main window has
// closed; a loop that returns early closes it), destroy. Always 0.
int RunProgram(std::span<const std::string> arguments,
               const std::function<void(MainWindowScheme&)>& messageLoop);

}  // namespace kv
