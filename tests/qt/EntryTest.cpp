// The program entry under Qt: argument 1 decides between the "/ih" box and
// the program, which runs its message loop until the main window closes.
#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>

#include "qt/FrontEnd.h"
#include "qt/QtTestSupport.h"
#include "support/ScratchDir.h"

namespace kv {
namespace {

// Both the bare and the quoted argument must return 0 and show the info box with no icon. No other
// window may open, and save.ft must not be written. AnswerNextBox runs the call and reports the
// box seen during it.
TEST(EntryTest, InfoArgumentShowsOnlyItsBox) {
  for (const char* argument : {"/ih", "\"/ih\""}) {
    SCOPED_TRACE(argument);
    TestPlatform platform;
    QtFrontEnd frontEnd(platform);
    int code = -1;
    SeenBox seen = AnswerNextBox([&] { code = RunWindowProgram(argument, platform, frontEnd); });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(seen.caption, QString::fromUtf8("Сведения"));
    EXPECT_EQ(seen.text, QString::fromUtf8("Сделано в конструкторе схем."));
    EXPECT_FALSE(seen.hasIcon);
    EXPECT_EQ(seen.otherWindows, 0) << "no window of the program";
    EXPECT_FALSE(platform.HasFile("save.ft"));
  }
}

TEST(EntryTest, OtherArgumentsStartTheProgramUntilTheMainWindowCloses) {
  // Only the two forms above are answered: empty, upper-case, dash-prefixed and extended arguments
  // all start the program.
  for (const char* argument : {"", "/IH", "-ih", "/ihx"}) {
    SCOPED_TRACE(argument);
    TestPlatform platform;
    bool sawMainWindow = false;
    // Fires every 20 ms inside the program's message loop and closes each visible parentless
    // FormView. Closing the main window ends the loop, so RunWindowProgram returns.
    QTimer closer;
    closer.setInterval(20);
    QObject::connect(&closer, &QTimer::timeout, [&] {
      for (QWidget* window : QApplication::topLevelWidgets()) {
        auto* form = dynamic_cast<FormView*>(window);
        if (form != nullptr && form->isVisible() && form->parentWidget() == nullptr) {
          sawMainWindow = true;
          form->close();
        }
      }
    });
    // Started before RunWindowProgram so that its timeouts fall inside that call's loop.
    closer.start();
    QtFrontEnd frontEnd(platform);
    EXPECT_EQ(RunWindowProgram(argument, platform, frontEnd), 0);
    EXPECT_TRUE(sawMainWindow);
    EXPECT_TRUE(platform.HasFile("save.ft")) << "the start restores and writes the unit";
  }
}

// The real program with --help or --version prints and ends without a
// display: no window, no Qt platform, no settings file.
TEST(EntryTest, HelpAndVersionNeedNoDisplay) {
  // An argument and the text its standard output must start with.
  struct Case {
    const char* argument;
    const char* starts;
  };
  const Case cases[] = {{"--version", "kvalon 2.6\n"}, {"--help", "Usage: kvalon [/ih | --help | --version]\n"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.argument);
    test::ScratchDir dir{"kvalon-entry"};
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // With DISPLAY and WAYLAND_DISPLAY removed and the xcb platform forced, any Qt GUI start
    // fails. A zero exit with empty stderr therefore shows the program answered without one.
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));  // fails without a display
    process.setProcessEnvironment(environment);
    // The binary runs as a copy inside a fresh scratch directory, which is where the later check
    // for save.ft looks.
    const QString copy = QString::fromStdString(dir / "kvalon");
    ASSERT_TRUE(QFile::copy(QStringLiteral(KVALON_PROGRAM), copy));
    process.start(copy, {QString::fromLatin1(c.argument)});
    // Waits at most 10 seconds, so a program that hangs fails the test.
    ASSERT_TRUE(process.waitForFinished(10000));
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 0);
    // Only the start of the output is checked, so the lines after it may change freely.
    EXPECT_TRUE(process.readAllStandardOutput().startsWith(c.starts));
    EXPECT_TRUE(process.readAllStandardError().isEmpty());
    EXPECT_FALSE(std::filesystem::exists(dir / "save.ft"));
  }
  // CommandLineAnswer yields null for arguments it does not answer. That includes the differently
  // capitalised "--Version", and "/ih", which the window program handles.
  EXPECT_STREQ(CommandLineAnswer("--Version"), nullptr) << "other arguments start the program";
  EXPECT_STREQ(CommandLineAnswer("/ih"), nullptr);
  EXPECT_STREQ(CommandLineAnswer(""), nullptr);
}

}  // namespace
}  // namespace kv
