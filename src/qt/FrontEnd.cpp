#include "qt/FrontEnd.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QSocketNotifier>
#include <QTranslator>

#include <csignal>

#include <fcntl.h>
#include <unistd.h>

#include "qt/Look.h"
#include "qt/QtPlatform.h"
#include "qt/ToolTips.h"
#include "qt/ViewBuilder.h"
#include "shell/MainWindowScheme.h"
#include "widgets/ElForm.h"
#include "widgets/WindowRules.h"

namespace kv {

// SIGTERM, SIGHUP and SIGINT end every message loop (the main one, and a
// box's at exit) for as long as one lives: the handler only writes a byte
// into a pipe that the loops watch, and the loop ends as when the window
// closes.
class EndSignals {
 public:
  EndSignals() {
    if (pipe2(pipe_, O_CLOEXEC | O_NONBLOCK) != 0) return;
    writeEnd = pipe_[1];
    notifier_ = std::make_unique<QSocketNotifier>(pipe_[0], QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, [] { QCoreApplication::exit(0); });
    struct sigaction action {};
    action.sa_handler = &Handle;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (size_t i = 0; i < std::size(kSignals); ++i) sigaction(kSignals[i], &action, &old_[i]);
  }
  ~EndSignals() {
    if (writeEnd < 0) return;
    for (size_t i = 0; i < std::size(kSignals); ++i) sigaction(kSignals[i], &old_[i], nullptr);
    notifier_.reset();
    writeEnd = -1;
    close(pipe_[0]);
    close(pipe_[1]);
  }
  EndSignals(const EndSignals&) = delete;
  EndSignals& operator=(const EndSignals&) = delete;

 private:
  static constexpr int kSignals[] = {SIGTERM, SIGHUP, SIGINT};
  static void Handle(int) {
    const int saved = errno;
    (void)!write(writeEnd, "x", 1);
    errno = saved;
  }
  static inline volatile sig_atomic_t writeEnd = -1;

  int pipe_[2] = {-1, -1};
  std::unique_ptr<QSocketNotifier> notifier_;
  struct sigaction old_[std::size(kSignals)] = {};
};

void PrepareQtLook() { QApplication::setStyle(QStringLiteral("Windows")); }

namespace {
// The window speaks Russian whatever the locale, so Qt's own texts (a
// field's context menu, the buttons of a box) come from Qt's Russian
// translations. Without them installed, Qt's English texts stay.
void InstallQtTranslations() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  auto* translator = new QTranslator(qApp);  // lives with the application
  if (translator->load(QLocale(QLocale::Russian, QLocale::Russia), QStringLiteral("qtbase"),
                       QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QCoreApplication::installTranslator(translator);
}
}  // namespace

QtFrontEnd::QtFrontEnd(QtPlatform& platform)
    : platform_(platform), endSignals_(std::make_unique<EndSignals>()) {
  QApplication::setFont(ToFont(Font{}));  // message boxes as the windows
}

QtFrontEnd::~QtFrontEnd() { DropViews(); }

void QtFrontEnd::MakeViews(MainWindowScheme& scheme) {
  InstallQtTranslations();
  ToolTipManager::Instance();  // the library's start: tips for every control
  main_ = BuildMainViews(scheme.mainWindow);
  platform_.SetOwner(main_.get());
}

void QtFrontEnd::Focus() { FocusFrontValueField(*main_->Form()); }

bool QtFrontEnd::RunLoop() {
  bool closed = false;
  main_->afterClose = [&closed] {
    closed = true;
    QCoreApplication::exit(0);
  };
  QApplication::exec();
  main_->afterClose = nullptr;
  return closed;
}

void QtFrontEnd::DropViews() {
  main_.reset();  // views go before the elements they show
  platform_.SetOwner(nullptr);
}

}  // namespace kv
