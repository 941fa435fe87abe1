/*
 * Qt widgets that show the label, group box, button and memo elements. Each constructor sets the
 * widget's fixed properties and calls Attach() last. Each ModelChanged copies the model's current
 * state onto the widget: colours through ApplyCommon, then caption or text, then placement. A
 * label whose caption does not fit paints the model's shortened caption itself, and a button
 * passes clicks back to its model.
 */
#include "qt/BasicViews.h"

#include <QPainter>
#include <QStyle>

#include "qt/Look.h"

namespace kv {

namespace {
// Every alignment is vertically centred; Left, and any value not listed, falls through to left
// alignment.
Qt::Alignment ToAlignment(TextAlignKind kind) {
  switch (kind) {
    case TextAlignKind::Right: return Qt::AlignRight | Qt::AlignVCenter;
    case TextAlignKind::Center: return Qt::AlignHCenter | Qt::AlignVCenter;
    case TextAlignKind::Left: break;
  }
  return Qt::AlignLeft | Qt::AlignVCenter;
}
}  // namespace

LabelView::LabelView(ElLabel* model, QWidget* parent)
    : QLabel(parent), ViewBase(model, this), label_(model) {
  setTextFormat(Qt::PlainText);
  Attach();
}

void LabelView::ModelChanged() {
  setAutoFillBackground(!label_->Transparent);
  const QString caption = ToQt(label_->Caption());
  // Comparing first skips setText when nothing changed, and the flag limits auto-size resizing to
  // real caption changes.
  const bool captionChanged = text() != caption;
  if (captionChanged) setText(caption);
  setAlignment(ToAlignment(label_->Alignment));
  ApplyCommon(QPalette::Window, QPalette::WindowText);
  // Must follow setText, because ApplyBounds measures the label's current text().
  if (captionChanged && label_->AutoSize) ApplyBounds(label_->bounds);
  ApplyToolTip();  // the caption may be cut now, or no longer
  ApplyPlacement();
}

QString LabelView::ShownCaption() const {
  const QFontMetrics metrics = fontMetrics();
  // The model picks the caption to show for the content width, measuring each candidate with this
  // widget's font.
  return ToQt(label_->ShownCaption(contentsRect().width(), [&](std::string_view text) {
    return metrics.horizontalAdvance(ToQt(text));
  }));
}

bool LabelView::CaptionCut() const { return ShownCaption() != text(); }

void LabelView::paintEvent(QPaintEvent* event) {
  // When the caption fits, QLabel paints it as usual; otherwise the style draws the shortened
  // caption with the same alignment, palette and enabled state.
  if (!CaptionCut()) {
    QLabel::paintEvent(event);
    return;
  }
  QPainter painter(this);
  style()->drawItemText(&painter, contentsRect(), static_cast<int>(alignment()), palette(),
                        isEnabled(), ShownCaption(), foregroundRole());
}

void LabelView::resizeEvent(QResizeEvent* event) {
  QLabel::resizeEvent(event);
  // A new width can cut the caption or stop cutting it, so the tooltip is reapplied.
  ApplyToolTip();
}

// An auto-sized label is as wide as its caption, as a Windows label is.
void LabelView::ApplyBounds(const Bounds& bounds) {
  int width = bounds.width;
  // The width is the text's advance in the current font; left, top and height still come from the
  // bounds.
  if (label_->AutoSize) width = fontMetrics().horizontalAdvance(text());
  setGeometry(bounds.left, bounds.top, width, bounds.height);
}

GroupBoxView::GroupBoxView(ElGroupBox* model, QWidget* parent)
    : QGroupBox(parent), ViewBase(model, this), box_(model) {
  setAutoFillBackground(true);
  Attach();
}

void GroupBoxView::ModelChanged() {
  ApplyCommon(QPalette::Window, QPalette::WindowText);
  const QString caption = ToQt(box_->Caption);
  if (title() != caption) setTitle(caption);
  ApplyPlacement();
}

ButtonView::ButtonView(ElButton* model, QWidget* parent)
    : QPushButton(parent), ViewBase(model, this), button_(model) {
  setAutoDefault(false);
  connect(this, &QPushButton::clicked, this, [this] { button_->UserClick(); });
  Attach();
}

void ButtonView::ModelChanged() {
  ApplyCommon(QPalette::Button, QPalette::ButtonText);
  const QString caption = ToQt(button_->Caption());
  if (text() != caption) setText(caption);
  ApplyPlacement();
}

MemoView::MemoView(ElMemo* model, QWidget* parent)
    : QPlainTextEdit(parent), ViewBase(model, this), memo_(model) {
  // The memo starts selectable but not editable; ModelChanged switches it to full editing only
  // when ReadOnly is false.
  setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  Attach();
}

void MemoView::ModelChanged() {
  ApplyCommon(QPalette::Base, QPalette::Text);
  setReadOnly(memo_->ReadOnly);
  if (!memo_->ReadOnly) setTextInteractionFlags(Qt::TextEditorInteraction);
  setLineWrapMode(memo_->WordWrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
  setVerticalScrollBarPolicy(memo_->VerticalScrollBar ? Qt::ScrollBarAlwaysOn
                                                      : Qt::ScrollBarAlwaysOff);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  switch (memo_->border) {
    case BorderKind::None: setFrameStyle(QFrame::NoFrame); break;
    case BorderKind::Single: setFrameStyle(QFrame::Box | QFrame::Plain); break;
    case BorderKind::Sunken: setFrameStyle(QFrame::StyledPanel | QFrame::Sunken); break;
  }
  // The widget text is replaced only when text_.Update returns true, since setPlainText resets the
  // cursor and scrolling; CRLF pairs become single newlines for display.
  if (text_.Update(memo_->Text())) {
    QString shown = ToQt(memo_->Text());
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    setPlainText(shown);
  }
  ApplyPlacement();
}

}  // namespace kv
