/*
 * Builds the scheme through its InnerScheme base alone, with the count 2.
 */
#include "screens/pressure/PanelScheme_13706D4.h"

namespace kv {

PanelScheme_13706D4::PanelScheme_13706D4(ElContainer* container, Scheme*, ElControl*)
    : InnerScheme(container, 2) {}

}  // namespace kv
