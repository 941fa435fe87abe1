// The one tool-tip manager of the program: a tip appears after the pointer
// has rested 500 ms on a control and disappears after 5000 ms, in
// "Tahoma" 8 pt on the system info colours. Qt's own tips are suppressed on
// attached widgets so that these times hold.
#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>

namespace kv {

class ToolTipManager : public QObject {
  Q_OBJECT

 public:
  static constexpr int InitialDelay = 500;
  static constexpr int DisplayTime = 5000;

  // Created on first use, lives until the process ends.
  static ToolTipManager& Instance();

  // Gives `widget` its tip; an empty text shows none. Calling again
  // replaces the text.
  void Attach(QWidget* widget, const QString& text);
  // The tip `widget` shows ("" for none).
  QString TextOf(QWidget* widget) const { return texts_.value(widget); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  ToolTipManager();
  void Show();

  QHash<QWidget*, QString> texts_;
  QPointer<QWidget> hovered_;
  QTimer wake_;
};

}  // namespace kv
