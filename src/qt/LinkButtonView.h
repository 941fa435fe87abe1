// The view of the flat link button: a face filled with the model's face
// colour, edges drawn only while the pointer is over it (raised) or it is
// pressed (sunken), the caption centred.
#pragma once

#include <QAbstractButton>

#include "qt/ViewBase.h"
#include "widgets/ElSimpleControls.h"

namespace kv {

class LinkButtonView : public QAbstractButton, public ViewBase {
 public:
  LinkButtonView(ElLinkButton* model, QWidget* parent);
  void ModelChanged() override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  ElLinkButton* button_;
};

}  // namespace kv
