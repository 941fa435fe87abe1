/*
 * Passes two to InnerScheme when constructed and adds no elements.
 */
#include "screens/area/PanelScheme_1386034.h"

namespace kv {

PanelScheme_1386034::PanelScheme_1386034(ElContainer* container, Scheme*, ElControl*)
    : InnerScheme(container, 2) {}

}  // namespace kv
