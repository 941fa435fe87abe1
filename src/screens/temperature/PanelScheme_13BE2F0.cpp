/*
 * Builds the scheme through its InnerScheme base alone, passing the container and count 2.
 */
#include "screens/temperature/PanelScheme_13BE2F0.h"

namespace kv {

PanelScheme_13BE2F0::PanelScheme_13BE2F0(ElContainer* container, Scheme* /*owner*/,
                                         ElControl* /*parent*/)
    : InnerScheme(container, 2) {}

}  // namespace kv
