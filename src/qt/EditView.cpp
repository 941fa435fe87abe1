#include "qt/EditView.h"

#include <algorithm>
#include <vector>

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

#include "qt/Look.h"

namespace kv {

namespace {
// QLineEdit keeps this many pixels between its contents rectangle and the text.
constexpr int TextMargin = 2;
// How far a drawn glyph may stand from where the font's advances put it.
constexpr int GlyphSlack = 2;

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
  ApplyToolTip();
  update();
}

QRect EditView::TextRoom() const {
  QStyleOptionFrame option;
  initStyleOption(&option);
  QRect room = style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
  return room.marginsRemoved(textMargins()).adjusted(TextMargin, 0, -TextMargin, 0);
}

bool EditView::TextCut() const {
  return fontMetrics().horizontalAdvance(text()) > TextRoom().width();
}

std::string EditView::ToolTipText() const { return edit_->ToolTipShown(TextCut()); }

void EditView::UserCopy() {
  const int start = hasSelectedText() ? selectionStart() : cursorPosition();
  const int length = hasSelectedText() ? selectedText().size() : 0;
  const std::string copied = edit_->CopiedText(start, length);
  if (!copied.empty()) QGuiApplication::clipboard()->setText(ToQt(copied), QClipboard::Clipboard);
}

void EditView::UserEdited(const QString& text) {
  // The model takes the text as typed; a character it keeps is one UTF-16
  // unit, so the caret position carries over unchanged.
  edit_->UserEditUtf8(text.toStdString(), cursorPosition());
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
  if (event->matches(QKeySequence::Copy)) {
    UserCopy();
    event->accept();
    return;
  }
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

namespace {
// The action of the standard menu whose text (before its shortcut) is
// QLineEdit's `text`, as Qt gives it in the current language; nullptr when none.
QAction* StandardAction(const QMenu& menu, const char* text) {
  const QString wanted = QLineEdit::tr(text);
  for (QAction* action : menu.actions())
    if (action->text().section(QLatin1Char('\t'), 0, 0) == wanted) return action;
  return nullptr;
}
}  // namespace

// The standard menu, with its "Copy" and "Paste" going through the model.
void EditView::contextMenuEvent(QContextMenuEvent* event) {
  QMenu* menu = createStandardContextMenu();
  menu->setAttribute(Qt::WA_DeleteOnClose);
  if (QAction* copy = StandardAction(*menu, "&Copy")) {
    disconnect(copy, &QAction::triggered, nullptr, nullptr);
    connect(copy, &QAction::triggered, this, &EditView::UserCopy);
    const int start = hasSelectedText() ? selectionStart() : cursorPosition();
    copy->setEnabled(!edit_->CopiedText(start, hasSelectedText() ? selectedText().size() : 0).empty());
  }
  if (QAction* paste = StandardAction(*menu, "&Paste")) {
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

void EditView::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    QLineEdit::mouseDoubleClickEvent(event);
    return;
  }
  const TextSpan span = edit_->DoubleClickSpan(cursorPositionAt(event->position().toPoint()));
  setSelection(span.start, span.length);
  event->accept();
}

// A text too wide for the field is drawn as QLineEdit draws it, scrolled
// to the caret, and, unless the user is editing it, an ellipsis covers
// each end where it runs on out of sight: the last digits shown are never
// taken for the whole number.
void EditView::paintEvent(QPaintEvent* event) {
  QLineEdit::paintEvent(event);
  if (!TextCut() || !edit_->MarksCut(hasFocus())) return;
  const QFontMetrics metrics = fontMetrics();
  const QRect room = TextRoom();
  // Where the text starts: the caret's place (the middle of its rectangle)
  // less the text before it.
  const int left = cursorRect().center().x() - metrics.horizontalAdvance(text().left(cursorPosition()));
  const int right = left + metrics.horizontalAdvance(text());
  const QString mark(QChar(0x2026));
  const int markWidth = metrics.horizontalAdvance(mark) + 1;
  // The x of each boundary between characters, as drawn.
  std::vector<int> edges;
  for (qsizetype i = 0; i <= text().size(); ++i)
    edges.push_back(left + metrics.horizontalAdvance(text().left(i)));
  QPainter painter(this);
  painter.setPen(palette().color(QPalette::Text));
  // A mark covers the characters it touches, from the frame on, so no
  // piece of a digit stands beside it.
  auto drawMark = [&](int from, int to, int markAt) {
    painter.fillRect(QRect(from, room.top(), to - from, room.height()), palette().color(QPalette::Base));
    painter.drawText(QRect(markAt, room.top(), markWidth, room.height()), Qt::AlignCenter, mark);
  };
  if (left < room.left() - 1) {
    const int markEnd = room.left() + markWidth;
    auto edge = std::lower_bound(edges.begin(), edges.end(), markEnd);
    if (edge != edges.end() && std::next(edge) != edges.end()) ++edge;  // and the glyph after it
    drawMark(room.left() - TextMargin, edge != edges.end() ? *edge : markEnd, room.left());
  }
  if (right > room.right() + 2) {
    const int markStart = room.right() + 1 - markWidth;
    auto edge = std::upper_bound(edges.begin(), edges.end(), markStart - GlyphSlack);
    const int from = edge != edges.begin() ? *std::prev(edge) : markStart;
    drawMark(from, room.right() + 1 + TextMargin, markStart);
  }
}

void EditView::resizeEvent(QResizeEvent* event) {
  QLineEdit::resizeEvent(event);
  ApplyToolTip();
}

}  // namespace kv
