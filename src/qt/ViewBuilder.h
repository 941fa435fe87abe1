// Builds the views of a model's windows with the widgets' walk of the
// control tree (MakeViews), each parent before its children and siblings
// from the bottom of the z-order to the top, so Qt stacks them as the model
// does.
#pragma once

#include <memory>

#include "qt/FormView.h"

namespace kv {

// The main window's view, with a view for every control on it and for every
// window it owns (those are owned by it in Qt, too), its keyboard (Keyboard.h)
// and its field labels (FieldLabels.h). Delete it before the scheme it shows.
std::unique_ptr<FormView> BuildMainViews(ElForm* main);

}  // namespace kv
