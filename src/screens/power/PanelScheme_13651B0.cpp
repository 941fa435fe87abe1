/*
 * Passes only the container and a count of 2 to InnerScheme; frame and rows keep their defaults.
 */
#include "screens/power/PanelScheme_13651B0.h"

namespace kv {

PanelScheme_13651B0::PanelScheme_13651B0(ElContainer* container, Scheme*, ElControl*)
    : InnerScheme(container, 2) {}

}  // namespace kv
