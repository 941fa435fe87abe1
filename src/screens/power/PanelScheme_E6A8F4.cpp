/*
 * Passes only the container and a count of 2 to InnerScheme; owner and parent go unused.
 */
#include "screens/power/PanelScheme_E6A8F4.h"

namespace kv {

PanelScheme_E6A8F4::PanelScheme_E6A8F4(ElContainer* container, Scheme*, ElControl*)
    : InnerScheme(container, 2) {}

}  // namespace kv
