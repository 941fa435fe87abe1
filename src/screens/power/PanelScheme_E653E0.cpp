/*
 * Passes only the container and a count of 2 to InnerScheme; the three control pointers stay null.
 */
#include "screens/power/PanelScheme_E653E0.h"

namespace kv {

PanelScheme_E653E0::PanelScheme_E653E0(ElContainer* container, Scheme*, ElControl*)
    : InnerScheme(container, 2) {}

}  // namespace kv
