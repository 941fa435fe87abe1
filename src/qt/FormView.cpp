/*
 * Shows an ElForm as a top-level window and passes the window's events back to the model.
 * ModelChanged copies title, visibility and colours from the model and, when the model's
 * activation count has moved, brings the window forward. Close, bare Escape and Qt's own
 * activation go to the model first (UserClose, UserEscape, UserActivate); the window then acts as
 * the model's state says. The activating_ flag, set while UserActivate runs, keeps ModelChanged
 * from raising again a window that Qt has just activated.
 */
#include "qt/FormView.h"

#include <QApplication>
#include <QCloseEvent>
#include <QIcon>
#include <QKeyEvent>

#include "qt/Look.h"

namespace kv {

namespace {
// The client area: re-places controls that fill it when its size changes.
class ClientArea : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  // Only direct children that are views aligned to the client are stretched over the whole area;
  // every other child keeps its own bounds.
  void resizeEvent(QResizeEvent*) override {
    for (QObject* child : children()) {
      auto* view = dynamic_cast<ViewBase*>(child);
      if (view != nullptr && view->Model()->align == AlignKind::Client)
        view->Widget()->setGeometry(rect());
    }
  }
};

// An owned window is a dialog to the window system: transient for its
// owner (kept above it, minimised with it, no task-bar entry of its own).
Qt::WindowFlags FlagsFor(const ElForm& form) {
  // With CustomizeWindowHint only the hints listed here are shown; the maximize button needs both
  // MaximizeBox and Sizable.
  Qt::WindowFlags flags = (form.IsMain() ? Qt::Window : Qt::Dialog) | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
  if (form.MinimizeBox) flags |= Qt::WindowMinimizeButtonHint;
  if (form.MaximizeBox && form.Sizable) flags |= Qt::WindowMaximizeButtonHint;
  return flags;
}
}  // namespace

FormView::FormView(ElForm* model, QWidget* owner)
    : QMainWindow(owner, FlagsFor(*model)), ViewBase(model, this), form_(model) {
  setCentralWidget(new ClientArea(this));
  setWindowTitle(ToQt(model->Caption));
  const QIcon icon = IconFromResource(model->EffectiveIcon());
  setWindowIcon(icon);
  if (model->IsMain()) QApplication::setWindowIcon(icon);  // the task-bar button
  // Starting from the model's current count keeps the first ModelChanged from raising the window.
  activations_ = model->ActivationCount();
  Attach();
}

void FormView::ModelChanged() {
  ApplyCommon(QPalette::Window, QPalette::WindowText);
  const QString caption = ToQt(form_->Caption);
  if (windowTitle() != caption) setWindowTitle(caption);
  if (isVisible() != form_->visible) setVisible(form_->visible);
  // A count different from the one last seen means the model has asked for activation since.
  if (activations_ != form_->ActivationCount()) {
    activations_ = form_->ActivationCount();
    if (activating_) return;  // Qt has activated it already
    if (isMinimized()) showNormal();
    raise();
    activateWindow();
  }
}

void FormView::ApplyBounds(const Bounds& bounds) {
  const FrameMetrics frame = form_->Frame();
  // The client area is the outer size less both side frames across and less the caption and the
  // bottom frame down: outer 400×300 with side 3 and caption 22 gives 394×275.
  const int width = bounds.width - 2 * frame.side;
  const int height = bounds.height - frame.caption - frame.side;
  move(bounds.left, bounds.top);
  if (form_->Sizable) {
    resize(width, height);
  } else {
    // A fixed size also keeps the user from resizing the window.
    setFixedSize(width, height);
  }
}

void FormView::closeEvent(QCloseEvent* event) {
  form_->UserClose();
  // After UserClose, the window only really closes when it is the main window and the model has
  // marked it closed; in every other case ModelChanged re-syncs it, hiding it if the model says
  // so.
  if (!form_->IsMain() || !form_->closed) {
    event->ignore();  // an owned window only hides
    ModelChanged();
    return;
  }
  event->accept();
  // afterClose may be empty; RunLoop sets it while the loop runs.
  if (afterClose) afterClose();
}

void FormView::keyPressEvent(QKeyEvent* event) {
  // Only a bare Escape that the model takes stops here; anything else goes on to QMainWindow.
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier &&
      form_->UserEscape())
    return;
  QMainWindow::keyPressEvent(event);
}

bool FormView::event(QEvent* event) {
  // Activation reaches the model only while it holds the window visible.
  if (event->type() == QEvent::WindowActivate && form_->visible) {
    activating_ = true;
    form_->UserActivate();
    activating_ = false;
  }
  return QMainWindow::event(event);
}

}  // namespace kv
