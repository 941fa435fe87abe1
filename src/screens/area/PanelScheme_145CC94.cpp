/*
 * Passes two to InnerScheme when constructed and adds no elements.
 */
#include "screens/area/PanelScheme_145CC94.h"

namespace kv {

PanelScheme_145CC94::PanelScheme_145CC94(ElContainer* container, Scheme*, ElControl*)
    : InnerScheme(container, 2) {}

}  // namespace kv
