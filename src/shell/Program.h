// What the window front ends share: the argument rule, the "/ih" information box,
// and the life of the window program (build, start, run, close, destroy,
// finish the settings writes). Headless: a test runs the whole program with
// a front end of its own.
#pragma once

#include <string>
#include <string_view>

namespace kv {

class ElForm;
class MainWindowScheme;
class Platform;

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

// The main scheme's life in the process state: built when made (no signal
// is delivered while it is), started when asked, closed as the user
// closes it when it was started and is still open, then destroyed. The
// command line runs the scheme with this alone; RunningProgram puts the
// views, the loop and the settings writes around it.
class MainSchemeLife {
 public:
  MainSchemeLife() : scheme_(BuildMainScheme()) {}
  // Close, then Destroy, unless done.
  ~MainSchemeLife();
  MainSchemeLife(const MainSchemeLife&) = delete;
  MainSchemeLife& operator=(const MainSchemeLife&) = delete;

  MainWindowScheme& Scheme() const { return scheme_; }
  // StartMainScheme. A start cut short (the program ended from a box shown
  // while starting) counts as started: it is closed as well.
  void Start();
  // CloseMainScheme when started and not yet destroyed.
  void Close();
  // DestroyMainScheme once.
  void Destroy();

 private:
  MainWindowScheme& scheme_;
  bool started_ = false;
  bool destroyed_ = false;
};

// What a window front end supplies to the program's life. The order is the
// shell's (RunningProgram); a front end only makes its views, focuses,
// runs its loop and drops its views.
class FrontEnd {
 public:
  virtual ~FrontEnd() = default;
  // Makes the views of the built main scheme and makes the main window the
  // owner of the platform's boxes and notices.
  virtual void MakeViews(MainWindowScheme& scheme) = 0;
  // Puts the keyboard focus in the front tab's value field.
  virtual void Focus() = 0;
  // Runs the message loop until the main window has closed (true) or the
  // program is told to end (false: a signal, the end of the session).
  virtual bool RunLoop() = 0;
  // Frees the views, before the elements they show, and the owner.
  virtual void DropViews() = 0;
};

// The window program between its start and its end, in this order: the
// texts in the system's language (a choice kept in "save.ft" wins once the
// scheme starts), the main scheme built (its MainSchemeLife), the settings
// writer on, the views made (with the owner), the main window started
// (screens restored, window shown), the focus put in the value field; then
// Run: the message loop; the destructor closes the main window if the user
// has not, drops the views, destroys the scheme and finishes the settings
// writes (a loss told once).
//
// Every way out ends in that same shutdown: the loop's end, and also an
// end from inside the loop (EndRunningProgram).
class RunningProgram {
 public:
  RunningProgram(Platform& platform, FrontEnd& frontEnd);
  ~RunningProgram();
  RunningProgram(const RunningProgram&) = delete;
  RunningProgram& operator=(const RunningProgram&) = delete;

  MainWindowScheme& Scheme() const { return life_.Scheme(); }
  // The message loop (FrontEnd::RunLoop).
  void Run();

 private:
  friend void EndRunningProgram();
  // `leaveViews`: the models forget their views, which are never dropped
  // (the window system may be gone).
  void Shutdown(bool userClosed, bool leaveViews);

  Platform& platform_;
  FrontEnd& frontEnd_;
  MainSchemeLife life_;
  bool userClosed_ = true;
  bool ended_ = false;
};

// Ends the running program from inside its loop, when the window system
// goes away (Qt calls exit() when the display is lost: this runs from
// atexit, before the static objects made since the views go) or the
// session ends: the shutdown as when told to end, except that the views
// are left alone (the models forget them; destroying a window may need
// the display, or statics of the toolkit already gone), then the process
// ends with 0. A loss goes to stderr: nobody may be asked to click. Called
// while that shutdown already runs (a box it shows), it only ends the
// process. Nothing when no program runs.
void EndRunningProgram();

// The window program with argument 1 of the command line as the process
// got it ("" when absent) on `platform`, which it installs for the run (the
// platform installed before is installed again afterwards):
// "/ih" shows the box and builds nothing; otherwise a RunningProgram runs.
// Always 0.
int RunWindowProgram(std::string_view argument1, Platform& platform, FrontEnd& frontEnd);

}  // namespace kv
