// Builds the views of a model's windows by walking its control tree, each
// parent before its children and siblings from the bottom of the z-order
// to the top, so Qt stacks them as the model does.
#pragma once

#include <memory>

#include "qt/FormView.h"

namespace kv {

class ElControl;

// The main window's view, with a view for every control on it and for every
// window it owns (those are owned by it in Qt, too), its keyboard (Keyboard.h)
// and its field labels (FieldLabels.h). Delete it before the scheme it shows.
std::unique_ptr<FormView> BuildMainViews(ElForm* main);

// The view of one control and its children, placed on `parent`; nullptr for
// a control this front end has no view for and for one placed wholly
// outside its parent (a value store nobody sees).
QWidget* BuildControlViews(ElControl* control, QWidget* parent);

// Puts the keyboard focus into the value field that the user sees on the
// main window: the editable number-mode field of the topmost panel that has
// one. False when there is none.
bool FocusFrontValueField(FormView& main);

}  // namespace kv
