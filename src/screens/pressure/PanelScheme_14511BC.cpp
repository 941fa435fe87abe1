/*
 * Builds the scheme through its InnerScheme base alone, with the count 2.
 */
#include "screens/pressure/PanelScheme_14511BC.h"

namespace kv {

PanelScheme_14511BC::PanelScheme_14511BC(ElContainer* container, Scheme*, ElControl*)
    : InnerScheme(container, 2) {}

}  // namespace kv
