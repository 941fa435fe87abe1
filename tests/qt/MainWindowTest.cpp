// The main window and its child windows as a user meets them: the real
// widgets of the real main scheme on Qt's offscreen platform.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "qt/FrontEnd.h"
#include "qt/Look.h"
#include "qt/QtTestSupport.h"
#include "qt/BasicViews.h"
#include "qt/ViewBase.h"
#include "runtime/Cp1251.h"
#include "settings/SettingsStore.h"
#include "shell/MainWindowScheme.h"
#include "shell/SiteAddress.h"
#include "support/MainWindowLayout.h"
#include "widgets/ElForm.h"

namespace kv {
namespace {

class MainWindowTest : public ::testing::Test {
 protected:
  FormView& Main() { return frontEnd.MainView(); }
  FormView* ViewOf(ElForm* window) {
    return dynamic_cast<FormView*>(ViewBase::WidgetOf(window));
  }
  QWidget* FieldOfTab(int tab) { return ViewBase::WidgetOf(program.Scheme().ValueField(tab)); }

  TestPlatform platform;
  QtFrontEnd frontEnd{platform};
  RunningProgram program{platform, frontEnd};
};

// Points inside the three places where panels lie (client-area pixels);
// the input point is on the value field (4, 19 in the input panel).
const QPoint kInputPlace(13 + 4 + 5, 39 + 19 + 5);
const QPoint kLeftPlace(20, 280);
const QPoint kRightPlace(235, 280);

TEST_F(MainWindowTest, OpensFixedAt100x100WithTheSpecifiedFrame) {
  EXPECT_EQ(Main().windowTitle(), QString::fromUtf8("Квалон. Версия 2.6."));
  EXPECT_EQ(Main().pos(), QPoint(100, 100));
  // 470 × 354 outer less the nominal fixed frame: 3 px sides, 29 px above.
  EXPECT_EQ(Main().size(), QSize(464, 322));
  EXPECT_EQ(Main().minimumSize(), Main().maximumSize());
  EXPECT_FALSE(Main().windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_TRUE(Main().windowFlags() & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(Main().windowIcon().isNull());
  EXPECT_TRUE(Main().isVisible());
  // The client area below the menu bar holds the tab strip with 6 px to spare.
  EXPECT_EQ(Main().Client()->size(), QSize(464, 302));
  EXPECT_EQ(Main().Client()->palette().color(QPalette::Window), QColor(Qt::white));
}

TEST_F(MainWindowTest, StartsOnThePressureTabWithFocusInItsValueField) {
  auto* tabs = Main().Client()->findChild<QTabWidget*>();
  ASSERT_NE(tabs, nullptr);
  EXPECT_EQ(tabs->currentIndex(), 0);
  EXPECT_EQ(PanelCaptionAt(Main(), kLeftPlace), QString::fromUtf8("Инженерные единицы"));
  EXPECT_EQ(PanelCaptionAt(Main(), kRightPlace), QString::fromUtf8("Единицы СИ"));
  EXPECT_EQ(Main().focusWidget(), FieldOfTab(PressureTab));
}

TEST_F(MainWindowTest, ATabClickRaisesExactlyThatTabsPanels) {
  for (const test::TabPanels& c : test::kTabPanels) {
    SCOPED_TRACE(c.tab);
    ClickTab(Main(), c.tab);
    EXPECT_EQ(PanelCaptionAt(Main(), kLeftPlace), QString::fromUtf8(c.left));
    EXPECT_EQ(PanelCaptionAt(Main(), kRightPlace), QString::fromUtf8(c.right));
    QWidget* field = FieldOfTab(c.tab);
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(Main().Client()->childAt(kInputPlace), field) << "that tab's value field in front";
    EXPECT_EQ(Main().focusWidget(), field) << "the user can type at once";
  }
}

// The panel of the main window's client area that `widget` lies on.
QWidget* PanelOf(const FormView& main, QWidget* widget) {
  while (widget != nullptr && widget->parentWidget() != main.Client()) widget = widget->parentWidget();
  return widget;
}

TEST_F(MainWindowTest, TheTabKeyReachesOnlyWhatTheUserSees) {
  // The factor lists and the hidden factor fields lie below their frames,
  // the other tabs' panels under this tab's: typing into one of them would
  // change a value, or a conversion factor, unseen.
  for (int tab = 0; tab < static_cast<int>(program.Scheme().Screens().size()); ++tab) {
    SCOPED_TRACE(tab);
    ClickTab(Main(), tab);
    int visited = 0;
    for (int i = 0; i < 40; ++i) {
      QWidget* focused = Main().focusWidget();
      ASSERT_NE(focused, nullptr);
      if (auto* view = dynamic_cast<ViewBase*>(focused)) {
        ++visited;
        EXPECT_TRUE(view->Model()->IsShown()) << focused->metaObject()->className();
        QWidget* panel = PanelOf(Main(), focused);
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(PanelOf(Main(), Main().Client()->childAt(panel->geometry().center())), panel)
            << "on a panel in front";
      }
      QTest::keyClick(focused, Qt::Key_Tab);
    }
    EXPECT_GT(visited, 20);
  }
}

TEST_F(MainWindowTest, OnlyThePanelsOfTheChosenTabAreShown) {
  ClickTab(Main(), PowerTab);
  int shown = 0;
  for (GroupBoxView* box : Main().Client()->findChildren<GroupBoxView*>(Qt::FindDirectChildrenOnly))
    if (box->isVisible()) ++shown;
  EXPECT_EQ(shown, 3) << "a screen reader hears this tab's three panels only";
  ClickTab(Main(), PressureTab);
  EXPECT_TRUE(FieldOfTab(PressureTab)->isVisible());
  EXPECT_FALSE(FieldOfTab(PowerTab)->isVisible());
}

TEST_F(MainWindowTest, AnotherTabsWidgetsAreMadeWhenItIsFirstShownAndShowWhatItsModelsHold) {
  // The other tabs' panels lie under the first tab's: nothing is made for
  // them at start.
  for (int tab : {TemperatureTab, AreaTab, PowerTab}) EXPECT_EQ(FieldOfTab(tab), nullptr) << tab;
  // What the models came to hold meanwhile is what the widgets show.
  program.Scheme().ValueField(AreaTab)->UserEdit("12", 2);
  ClickTab(Main(), AreaTab);
  auto* field = dynamic_cast<EditView*>(FieldOfTab(AreaTab));
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(field->text(), QString("12"));
  EXPECT_EQ(Main().focusWidget(), field) << "the user can type at once";
  const std::vector<ResultRow> rows = program.Scheme().Screen(AreaTab).Rows();
  ASSERT_FALSE(rows.empty());
  for (const ResultRow& row : rows) {
    auto* shown = dynamic_cast<EditView*>(ViewBase::WidgetOf(row.field));
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->text(), QString::fromStdString(Cp1251ToUtf8(row.field->Text())));
    EXPECT_NE(shown->text(), QString("0")) << "the rows show the conversion of 12";
    EXPECT_TRUE(shown->isVisible());
    EXPECT_EQ(PanelOf(Main(), Main().Client()->childAt(PanelOf(Main(), shown)->geometry().center())),
              PanelOf(Main(), shown))
        << "its panel in front";
  }
  EXPECT_EQ(FieldOfTab(PowerTab), nullptr) << "a tab not chosen yet is still not made";
  // Back to a tab made before: the same widgets again.
  ClickTab(Main(), PressureTab);
  ClickTab(Main(), AreaTab);
  EXPECT_EQ(FieldOfTab(AreaTab), field);
  EXPECT_EQ(Main().focusWidget(), field);
}

TEST_F(MainWindowTest, EveryTabShowsWhatTheModelHasInSight) {
  test::ExpectEveryTabShowsWhatIsInSight(
      program.Scheme(), [this](int tab) { ClickTab(Main(), tab); },
      [this](const ElControl& child) {
        QWidget* widget = ViewBase::WidgetOf(&child);
        if (widget == nullptr) return test::ChildShown::NoView;
        if (widget->parentWidget() != Main().Client()) return test::ChildShown::Elsewhere;
        return widget->isVisibleTo(Main().Client()) ? test::ChildShown::Shown
                                                    : test::ChildShown::Hidden;
      });
}

TEST_F(MainWindowTest, EachMenuItemShowsItsWindowAndChoosingAgainKeepsOne) {
  struct Case {
    int item;
    ElForm* shown;
    ElForm* hidden;
    bool scrollBar;
  };
  const Case cases[] = {
      {0, program.Scheme().HelpForm(), program.Scheme().LicenceForm(), false},
      {1, program.Scheme().LicenceForm(), program.Scheme().HelpForm(), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    FormView* shown = ViewOf(c.shown);
    FormView* hidden = ViewOf(c.hidden);
    ASSERT_TRUE(shown && hidden);
    hidden->close();
    ClickMenuItem(Main(), c.item);
    ClickMenuItem(Main(), c.item);
    EXPECT_TRUE(shown->isVisible());
    EXPECT_FALSE(hidden->isVisible());
    EXPECT_EQ(shown->windowTitle(), QString::fromUtf8("Помощь"));
    EXPECT_EQ(shown->windowIcon().cacheKey() != 0, true);
    EXPECT_EQ(shown->parentWidget(), &Main()) << "owned by the main window";
    // Owned as the window system knows it: transient for the main window,
    // so it stays above it, is minimised with it and has no task-bar entry.
    EXPECT_EQ(shown->windowType(), Qt::Dialog);
    ASSERT_NE(shown->windowHandle(), nullptr);
    EXPECT_EQ(shown->windowHandle()->transientParent(), Main().windowHandle());
    EXPECT_TRUE(shown->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(shown->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(Main().findChildren<FormView*>().size(), 2) << "one window per item";
    auto* text = shown->findChild<QPlainTextEdit*>();
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(text->isReadOnly());
    EXPECT_FALSE(text->toPlainText().isEmpty());
    EXPECT_EQ(text->geometry(), shown->Client()->rect()) << "the text fills the window";
    EXPECT_EQ(text->verticalScrollBarPolicy(),
              c.scrollBar ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(text->lineWrapMode(), QPlainTextEdit::WidgetWidth);
  }
}

TEST_F(MainWindowTest, AClosedChildWindowHidesAndComesBackAsItWas) {
  FormView* licence = ViewOf(program.Scheme().LicenceForm());
  ASSERT_NE(licence, nullptr);
  ClickMenuItem(Main(), 1);
  ASSERT_TRUE(licence->isVisible());
  EXPECT_TRUE(WaitFor([&] { return QApplication::activeWindow() == licence; }, 2000));
  // The nominal sizing frame: 4 px sides and bottom, 30 px above.
  EXPECT_EQ(licence->size(), QSize(494, 348));
  licence->move(60, 70);
  licence->resize(300, 200);
  auto* text = licence->findChild<QPlainTextEdit*>();
  text->verticalScrollBar()->setValue(5);
  QApplication::processEvents();
  const int scrolled = text->verticalScrollBar()->value();
  ASSERT_GT(scrolled, 0);
  const QRect where = licence->geometry();

  EXPECT_FALSE(licence->close()) << "the window refuses to close, it hides";
  EXPECT_FALSE(licence->isVisible());
  EXPECT_FALSE(program.Scheme().LicenceForm()->visible);
  EXPECT_TRUE(WaitFor([&] { return QApplication::activeWindow() == &Main(); }, 2000))
      << "the activation goes back to the main window";

  ClickMenuItem(Main(), 1);
  EXPECT_TRUE(licence->isVisible());
  EXPECT_EQ(licence->geometry(), where);
  EXPECT_EQ(text->verticalScrollBar()->value(), scrolled);
}

// Escape closes the help and the licence window as their close box does,
// with the keyboard in the window or in its text; on the main window it
// closes nothing.
TEST_F(MainWindowTest, EscapeClosesAChildWindowButNotTheMainOne) {
  for (int item : {0, 1}) {
    for (bool inText : {false, true}) {
      SCOPED_TRACE(testing::Message() << "item " << item << (inText ? ", in the text" : ""));
      ElForm* form = item == 0 ? program.Scheme().HelpForm() : program.Scheme().LicenceForm();
      FormView* window = ViewOf(form);
      ClickMenuItem(Main(), item);
      ASSERT_TRUE(window->isVisible());
      QWidget* target = inText ? static_cast<QWidget*>(window->findChild<QPlainTextEdit*>()) : window;
      QTest::keyClick(target, Qt::Key_Escape);
      EXPECT_FALSE(window->isVisible());
      EXPECT_FALSE(form->visible);
      EXPECT_TRUE(WaitFor([&] { return QApplication::activeWindow() == &Main(); }, 2000))
          << "the activation goes back to the main window";
    }
  }
  QTest::keyClick(FieldOfTab(PressureTab), Qt::Key_Escape);
  EXPECT_TRUE(Main().isVisible());
  EXPECT_FALSE(program.Scheme().mainWindow->closed);
}

// While a child window is open the other menu item can still be chosen:
// the window does not cover the main window's menu bar.
TEST_F(MainWindowTest, AChildWindowLeavesTheMenuBarFree) {
  QMenuBar* bar = Main().menuBar();
  const QRect barOnScreen(bar->mapToGlobal(QPoint(0, 0)), bar->size());
  for (int item : {0, 1}) {
    SCOPED_TRACE(item);
    ClickMenuItem(Main(), item);
    FormView* window = ViewOf(item == 0 ? program.Scheme().HelpForm() : program.Scheme().LicenceForm());
    ASSERT_TRUE(window->isVisible());
    EXPECT_FALSE(window->frameGeometry().intersects(barOnScreen))
        << "window top " << window->frameGeometry().top() << ", menu bar bottom "
        << barOnScreen.bottom();
    ClickMenuItem(Main(), 1 - item);
    EXPECT_TRUE(ViewOf(item == 0 ? program.Scheme().LicenceForm() : program.Scheme().HelpForm())->isVisible())
        << "the other item was chosen";
    window->close();
  }
}

TEST_F(MainWindowTest, TheTextOfAChildWindowCannotBeEdited) {
  FormView* help = ViewOf(program.Scheme().HelpForm());
  ClickMenuItem(Main(), 0);
  auto* text = help->findChild<QPlainTextEdit*>();
  const QString before = text->toPlainText();
  text->setFocus();
  QTest::keyClicks(text, "abc");
  QTest::keyClick(text, Qt::Key_Backspace);
  EXPECT_EQ(text->toPlainText(), before);
}

TEST_F(MainWindowTest, ClosingTheMainWindowHidesTheChildWindowsAndEnds) {
  bool ended = false;
  Main().afterClose = [&] { ended = true; };
  ClickMenuItem(Main(), 0);
  ClickMenuItem(Main(), 1);
  EXPECT_TRUE(Main().close());
  EXPECT_TRUE(ended);
  EXPECT_TRUE(program.Scheme().mainWindow->closed);
  EXPECT_FALSE(ViewOf(program.Scheme().HelpForm())->isVisible());
  EXPECT_FALSE(ViewOf(program.Scheme().LicenceForm())->isVisible());
}

TEST_F(MainWindowTest, TheFormulaBoxIsModalAndOwnedByTheMainWindow) {
  SeenBox seen = AnswerNextBox([] { ShowDebugText("Unknown function at 3"); });
  EXPECT_EQ(seen.caption, QStringLiteral("String-Debug"));
  EXPECT_EQ(seen.text, QStringLiteral("Unknown function at 3"));
  EXPECT_EQ(seen.owner, &Main());
  EXPECT_TRUE(seen.modal);
}

// The program installed under a prefix with its page: the link button opens
// that page, and the help text names it by the button, not by its folder.
TEST(LinkButtonTest, OpensThePageInstalledBesideTheProgram) {
  struct Installed : TestPlatform {
    std::string ExecutableDir() override { return dir.dir() + "bin/"; }
  } platform;
  const std::filesystem::path page =
      std::filesystem::path(platform.ExecutableDir()) / BuiltSiteConfig().pageFromProgram;
  std::filesystem::create_directories(page.parent_path());
  std::filesystem::create_directories(platform.ExecutableDir());
  std::ofstream(page) << "<html></html>\n";
  const std::string address = BuiltSiteConfig().explicitAddress.empty()
                                  ? FileAddress(std::filesystem::canonical(page).string())
                                  : std::string(BuiltSiteConfig().explicitAddress);
  QtFrontEnd frontEnd{platform};
  RunningProgram program{platform, frontEnd};
  auto* button =
      frontEnd.MainView().Client()->findChild<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly);
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->text(), QString::fromUtf8("Сталвер"));
  QTest::mouseClick(button, Qt::LeftButton);
  EXPECT_EQ(platform.opened, std::vector<std::string>{address});
  ClickMenuItem(frontEnd.MainView(), 0);
  auto* help = dynamic_cast<FormView*>(ViewBase::WidgetOf(program.Scheme().HelpForm()));
  ASSERT_NE(help, nullptr);
  const QString text = help->findChild<QPlainTextEdit*>()->toPlainText();
  EXPECT_TRUE(text.contains(ToQt(ShownSiteAddress(address)))) << text.toStdString();
  EXPECT_FALSE(text.contains(QStringLiteral("file:"))) << text.toStdString();
}

TEST_F(MainWindowTest, ScreenReadersHearTheModelsNames) {
  ClickTab(Main(), TemperatureTab);
  QPushButton* clear = nullptr;
  for (QPushButton* button : Main().findChildren<QPushButton*>())
    if (button->text() == QStringLiteral("CE")) clear = button;
  struct Case {
    QWidget* widget;
    const char* name;
  };
  const Case cases[] = {
      {FieldOfTab(TemperatureTab), "Ввод исходных данных"},  // the panel's caption
      {EditNamed(Main(), QString::fromUtf8("°R")), "°R"},    // the unit of its row
      {EditNamed(Main(), QString::fromUtf8("мбар")), "мбар"},
      {clear, "CE"},  // a calculator button: its caption
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NE(c.widget, nullptr);
    EXPECT_EQ(AccessibleName(c.widget), QString::fromUtf8(c.name));
  }
}

TEST_F(MainWindowTest, ResultFieldsAreReadOnlyButTheirTextCanBeCopied) {
  EditView* field = EditNamed(Main(), QString::fromUtf8("мбар"));
  ASSERT_NE(field, nullptr);
  EXPECT_TRUE(field->isReadOnly());
  EXPECT_NE(field->focusPolicy(), Qt::NoFocus);
  field->selectAll();
  EXPECT_EQ(field->selectedText(), field->text());
}

}  // namespace
}  // namespace kv

namespace kv {
namespace {

// A save that fails is told by a notice owned by the main window, shown
// after it, that does not wait. Each failure is told once. (Qt's offscreen platform gives
// every shown window the focus; that the notice leaves the keyboard alone
// is checked on a real X server by ways-out.sh.)
TEST(SettingsNoticeTest, AFailedSaveLeavesTheKeyboardWhereItWas) {
  TestPlatform platform;
  std::filesystem::create_directory(platform.dir / "save.ft");  // cannot be written
  QtFrontEnd frontEnd{platform};
  auto program = std::make_unique<RunningProgram>(platform, frontEnd);
  FormView& main = frontEnd.MainView();
  QWidget* field = ViewBase::WidgetOf(program->Scheme().ValueField(0));
  main.activateWindow();
  WaitFor([&] { return QApplication::activeWindow() == &main; }, 2000);
  QTest::keyClicks(field, QStringLiteral("4"));
  auto notices = [] {
    std::vector<QMessageBox*> shown;
    for (QWidget* window : QApplication::topLevelWidgets())
      if (window->objectName() == QStringLiteral("settingsNotice") && window->isVisible())
        shown.push_back(static_cast<QMessageBox*>(window));
    return shown;
  };
  ASSERT_TRUE(WaitFor([&] { return !notices().empty(); }, 3000));
  QMessageBox* notice = notices().front();
  EXPECT_EQ(notice->parentWidget(), &main);
  EXPECT_FALSE(notice->isModal());
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  EXPECT_TRUE(notice->text().contains(QStringLiteral("save.ft")));
  EXPECT_EQ(static_cast<QLineEdit*>(field)->text(), QStringLiteral("4"));
  QTest::qWait(300);
  EXPECT_EQ(notices().size(), 1u) << "once per failure";
  notice->close();
  // With the views gone, the loss at exit is a box that waits.
  SeenBox atExit = AnswerNextBox([&] { program.reset(); });
  EXPECT_TRUE(atExit.text.startsWith(QString::fromUtf8("Последние изменения не сохранены в ")))
      << atExit.text.toStdString();
  ResetSettingsStore();  // the file that cannot be written goes with this test
}

std::vector<QMessageBox*> ShownNotices() {
  std::vector<QMessageBox*> shown;
  for (QWidget* window : QApplication::topLevelWidgets())
    if (window->inherits("QMessageBox") && window->isVisible() &&
        window->windowTitle() == QString::fromUtf8("Квалон"))
      shown.push_back(static_cast<QMessageBox*>(window));
  return shown;
}

// There is one notice at a time: a later failure changes its text. Once
// everything it told of is written (the lock another program held is
// free), it goes; a new failure then brings a new one.
TEST(SettingsNoticeTest, OneNoticeAtATimeGoneOnceEverythingIsSaved) {
  TestPlatform platform;
  QtFrontEnd frontEnd{platform};
  auto program = std::make_unique<RunningProgram>(platform, frontEnd);
  platform.SettingsNotSaved("первый"_cp);
  platform.SettingsNotSaved("второй"_cp);
  ASSERT_TRUE(WaitFor([] { return !ShownNotices().empty(); }, 3000));
  QTest::qWait(100);
  ASSERT_EQ(ShownNotices().size(), 1u) << "one notice, updated";
  EXPECT_EQ(ShownNotices().front()->text(), QString::fromUtf8("второй"));
  ShownNotices().front()->close();

  const std::string lockPath = platform.dir / "save.ft.lock";
  const int lock = open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  ASSERT_EQ(flock(lock, LOCK_EX), 0);
  QWidget* field = ViewBase::WidgetOf(program->Scheme().ValueField(0));
  QTest::keyClicks(field, QStringLiteral("4"));
  ASSERT_TRUE(WaitFor([] { return !ShownNotices().empty(); }, 5000)) << "the lock held";
  flock(lock, LOCK_UN);
  close(lock);
  QTest::keyClicks(field, QStringLiteral("2"));
  EXPECT_TRUE(WaitFor([] { return ShownNotices().empty(); }, 5000)) << "saved: the notice goes";
  WaitForSettingsWrites();
  std::ifstream saved(platform.dir / "save.ft", std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(saved)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("DATA=42"), std::string::npos) << text;
  program.reset();
  EXPECT_TRUE(ShownNotices().empty());
  ResetSettingsStore();
}

}  // namespace
}  // namespace kv
