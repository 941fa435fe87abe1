#include "EditView.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>

#include "Look.h"

namespace kv {

namespace {
bool IsKeypadDecimal(const QKeyEvent& event) {
  if (!(event.modifiers() & Qt::KeypadModifier)) return false;
  const int key = event.key();
  return key == Qt::Key_Comma || key == Qt::Key_Period;
}
}  // namespace

EditView::EditView(ElEdit* model, QWidget* parent)
    : QLineEdit(parent), ViewBase(model, this), edit_(model) {
  setFrame(model->border != BorderKind::None);
  connect(this, &QLineEdit::textEdited, this, &EditView::UserEdited);
  Attach();
}

void EditView::ModelChanged() {
  ApplyCommon(QPalette::Base, QPalette::Text);
  ApplyPlacement();
  setReadOnly(edit_->ReadOnly);
  switch (edit_->Alignment) {
    case TextAlignKind::Left: setAlignment(Qt::AlignLeft | Qt::AlignVCenter); break;
    case TextAlignKind::Right: setAlignment(Qt::AlignRight | Qt::AlignVCenter); break;
    case TextAlignKind::Center: setAlignment(Qt::AlignHCenter | Qt::AlignVCenter); break;
  }
  // The caret follows the model only with a new text: between edits it is
  // where the user moved it. A read-only field shows its text from the
  // start, as a Windows edit field does after its text is set, so a number
  // too long for it loses its last digits, not its first.
  const QString shown = ToQt(edit_->Text());
  if (text() != shown) {
    setText(shown);
    setCursorPosition(edit_->ReadOnly ? 0 : edit_->Caret());
  }
}

void EditView::UserEdited(const QString& text) {
  std::string cp1251;
  if (!FromQt(text, cp1251)) {  // a character Windows-1251 lacks: refused
    ModelChanged();
    return;
  }
  // Every character of a Windows-1251 text is one byte and one UTF-16 unit,
  // so the caret position carries over unchanged.
  edit_->UserEdit(std::move(cp1251), cursorPosition());
  ModelChanged();
}

void EditView::UserPaste(const QString& text) {
  if (isReadOnly()) return;
  const int start = hasSelectedText() ? selectionStart() : cursorPosition();
  const int length = hasSelectedText() ? selectedText().size() : 0;
  edit_->UserPasteUtf8(text.toStdString(), start, length);
  ModelChanged();
  setCursorPosition(edit_->Caret());
}

void EditView::keyPressEvent(QKeyEvent* event) {
  if (event->matches(QKeySequence::Paste)) {
    UserPaste(QGuiApplication::clipboard()->text(QClipboard::Clipboard));
    event->accept();
    return;
  }
  // The keypad's decimal key types ',' on a Russian layout: in a number it
  // is always the point.
  if (edit_->NumberMode && !isReadOnly() && IsKeypadDecimal(*event) && !event->text().isEmpty()) {
    QKeyEvent point(event->type(), Qt::Key_Period, event->modifiers(), QStringLiteral("."));
    QLineEdit::keyPressEvent(&point);
    event->setAccepted(point.isAccepted());
    return;
  }
  QLineEdit::keyPressEvent(event);
}

// The standard menu, with its "Paste" going through the model.
void EditView::contextMenuEvent(QContextMenuEvent* event) {
  QMenu* menu = createStandardContextMenu();
  menu->setAttribute(Qt::WA_DeleteOnClose);
  if (auto* paste = menu->findChild<QAction*>(QStringLiteral("edit-paste"))) {
    disconnect(paste, &QAction::triggered, nullptr, nullptr);
    connect(paste, &QAction::triggered, this,
            [this] { UserPaste(QGuiApplication::clipboard()->text(QClipboard::Clipboard)); });
  }
  menu->popup(event->globalPos());
}

// X11 pastes the selection with the middle button.
void EditView::mouseReleaseEvent(QMouseEvent* event) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (event->button() == Qt::MiddleButton && clipboard->supportsSelection() && !isReadOnly()) {
    deselect();
    setCursorPosition(cursorPositionAt(event->position().toPoint()));
    UserPaste(clipboard->text(QClipboard::Selection));
    event->accept();
    return;
  }
  QLineEdit::mouseReleaseEvent(event);
}

}  // namespace kv
