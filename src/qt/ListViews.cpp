#include "qt/ListViews.h"

#include <QStyleOptionComboBox>
#include <QStylePainter>

#include "qt/Look.h"

namespace kv {

QStringList ToQtList(const std::vector<std::string>& items) {
  QStringList list;
  list.reserve(static_cast<qsizetype>(items.size()));
  for (const std::string& item : items) list.append(ToQt(item));
  return list;
}

ComboView::ComboView(ElComboBox* model, QWidget* parent) : ListView(model, parent) {
  setEditable(false);
  setMaxVisibleItems(12);
  // `activated` comes only from the user, also when the same item is
  // picked again; a Windows list signals then too.
  connect(this, &QComboBox::activated, this, [this](int index) { UserPick(index); });
  Attach();
}

void ComboView::ModelChanged() {
  drawing_ = true;
  ApplyCommon(QPalette::Button, QPalette::ButtonText);
  // On Linux Qt names a drop-down list by its current item; the model's
  // name (the panel's caption) goes in the description.
  setAccessibleDescription(accessibleName());
  QPalette colours = palette();  // the list that drops down takes the same colours
  colours.setColor(QPalette::Base, colours.color(QPalette::Button));
  colours.setColor(QPalette::Text, colours.color(QPalette::ButtonText));
  setPalette(colours);
  ApplyPlacement();
  if (DrawItems()) {
    // A name wider than the closed list (such as "квадратный миллиметр")
    // shows whole in the list that drops down.
    view()->setMinimumWidth(view()->sizeHintForColumn(0) + 2 * view()->frameWidth());
  }
  if (currentIndex() != list_->Selected()) setCurrentIndex(list_->Selected());
  ApplyToolTip();  // the item chosen may be cut, or no longer
  drawing_ = false;
}

QString ComboView::ShownItem() const {
  QStyleOptionComboBox option;
  initStyleOption(&option);
  // The label is drawn one pixel inside the edit field at each side.
  const QRect field =
      style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
  const QFontMetrics metrics = fontMetrics();
  return ToQt(list_->ShownItem(field.width() - 2, [&](std::string_view text) {
    return metrics.horizontalAdvance(ToQt(text));
  }));
}

// As QComboBox draws itself, with the chosen item as the model shows it.
void ComboView::paintEvent(QPaintEvent*) {
  QStylePainter painter(this);
  painter.setPen(palette().color(QPalette::Text));
  QStyleOptionComboBox option;
  initStyleOption(&option);
  painter.drawComplexControl(QStyle::CC_ComboBox, option);
  option.currentText = ShownItem();
  painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}

void ComboView::resizeEvent(QResizeEvent* event) {
  QComboBox::resizeEvent(event);
  ApplyToolTip();
}

ListBoxView::ListBoxView(ElListBox* model, QWidget* parent) : ListView(model, parent) {
  setSelectionMode(QAbstractItemView::SingleSelection);
  connect(this, &QListWidget::currentRowChanged, this, [this](int row) { UserPick(row); });
  Attach();
}

void ListBoxView::ModelChanged() {
  drawing_ = true;
  ApplyCommon(QPalette::Base, QPalette::Text);
  ApplyPlacement();
  DrawItems();
  if (currentRow() != list_->Selected()) setCurrentRow(list_->Selected());
  drawing_ = false;
}

}  // namespace kv
