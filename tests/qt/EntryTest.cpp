// The program entry under Qt: argument 1 decides between the "/ih" box and
// the program, which runs its message loop until the main window closes.
#include <QApplication>
#include <QTimer>

#include <gtest/gtest.h>

#include "FrontEnd.h"
#include "QtTestSupport.h"

namespace kv {
namespace {

TEST(EntryTest, InfoArgumentShowsOnlyItsBox) {
  for (const char* argument : {"/ih", "\"/ih\""}) {
    SCOPED_TRACE(argument);
    TestPlatform platform;
    int code = -1;
    SeenBox seen = AnswerNextBox([&] { code = RunFrontEnd(argument, platform); });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(seen.caption, QString::fromUtf8("Сведения"));
    EXPECT_EQ(seen.text, QString::fromUtf8("Сделано в конструкторе схем."));
    EXPECT_FALSE(seen.hasIcon);
    EXPECT_EQ(seen.otherWindows, 0) << "no window of the program";
    EXPECT_FALSE(platform.HasFile("save.ft"));
  }
}

TEST(EntryTest, OtherArgumentsStartTheProgramUntilTheMainWindowCloses) {
  for (const char* argument : {"", "/IH", "-ih", "/ihx"}) {
    SCOPED_TRACE(argument);
    TestPlatform platform;
    bool sawMainWindow = false;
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
    closer.start();
    EXPECT_EQ(RunFrontEnd(argument, platform), 0);
    EXPECT_TRUE(sawMainWindow);
    EXPECT_TRUE(platform.HasFile("save.ft")) << "the start restores and writes the unit";
  }
}

}  // namespace
}  // namespace kv
