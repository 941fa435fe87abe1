/*
 * Builds the scheme through its InnerScheme base alone, passing the container and count 2.
 */
#include "screens/temperature/PanelScheme_E8A170.h"

namespace kv {

PanelScheme_E8A170::PanelScheme_E8A170(ElContainer* container, Scheme* /*owner*/,
                                       ElControl* /*parent*/)
    : InnerScheme(container, 2) {}

}  // namespace kv
