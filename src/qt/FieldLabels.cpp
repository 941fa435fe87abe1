/*
 * Ties caption labels to their fields for screen readers. TieLabelsToFields walks each
 * GroupBoxView directly under the client and each LabelView directly on it, asks FieldCaptionedBy
 * which edit the label captions, makes that edit's widget the label's buddy and sets a dynamic
 * property on the label. An accessibility factory, installed on the first call, gives every widget
 * with that property a FieldLabelAccessible, which reports itself invisible and is named by the
 * label's text.
 */
#include "qt/FieldLabels.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>

#include "qt/BasicViews.h"
#include "qt/ViewBase.h"
#include "widgets/ElEdit.h"
#include "widgets/ElSimpleControls.h"
#include "widgets/WindowRules.h"

namespace kv {

namespace {
// The dynamic property that marks a label as a caption; a widget that never had it set reads
// false.
constexpr char kFieldLabel[] = "kvalonFieldLabel";

// A label that captions a field: present (so the relation holds) but
// invisible to a screen reader's reading of the window.
class FieldLabelAccessible : public QAccessibleWidget {
 public:
  explicit FieldLabelAccessible(QWidget* label)
      : QAccessibleWidget(label, QAccessible::StaticText) {}

  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    // The interface still exists, so the buddy relation can point at it, but readers skip it.
    s.invisible = true;
    return s;
  }
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name) return static_cast<QLabel*>(widget())->text();
    return QAccessibleWidget::text(t);
  }
};

// Returning nullptr lets Qt build its usual interface for every other object.
QAccessibleInterface* FieldLabelFactory(const QString&, QObject* object) {
  auto* widget = qobject_cast<QWidget*>(object);
  if (widget != nullptr && IsFieldLabel(widget)) return new FieldLabelAccessible(widget);
  return nullptr;
}

}  // namespace

bool IsFieldLabel(const QWidget* label) { return label->property(kFieldLabel).toBool(); }

void TieLabelsToFields(QWidget* client) {
  // The static local runs its lambda once per process, so later calls never install the factory
  // again.
  static const bool installed = [] {
    QAccessible::installFactory(FieldLabelFactory);
    return true;
  }();
  (void)installed;
  for (GroupBoxView* panel : client->findChildren<GroupBoxView*>(Qt::FindDirectChildrenOnly)) {
    for (LabelView* label : panel->findChildren<LabelView*>(Qt::FindDirectChildrenOnly)) {
      const ElEdit* captioned = FieldCaptionedBy(*static_cast<ElLabel*>(label->Model()));
      // A label that captions no edit, or whose edit has no view, is left as it is.
      QWidget* field = captioned != nullptr ? ViewBase::WidgetOf(captioned) : nullptr;
      if (field != nullptr) {
        label->setBuddy(field);
        // Set before the old interface is dropped below, so the next query meets the property and
        // goes through the factory.
        label->setProperty(kFieldLabel, true);
        // Qt may have made the label's plain interface while building it.
        if (QAccessibleInterface* made = QAccessible::queryAccessibleInterface(label);
            made != nullptr && dynamic_cast<FieldLabelAccessible*>(made) == nullptr)
          QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
      }
    }
  }
}

}  // namespace kv
