/*
 * Builds the scheme through its InnerScheme base alone, with the count 2.
 */
#include "screens/pressure/PanelScheme_13D4EAC.h"

namespace kv {

PanelScheme_13D4EAC::PanelScheme_13D4EAC(ElContainer* container, Scheme*, ElControl*)
    : InnerScheme(container, 2) {}

}  // namespace kv
