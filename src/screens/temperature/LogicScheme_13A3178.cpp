/*
 * Builds the scheme through its InnerScheme base alone, passing the container and count 3.
 */
#include "screens/temperature/LogicScheme_13A3178.h"

namespace kv {

LogicScheme_13A3178::LogicScheme_13A3178(ElContainer* container, Scheme* /*owner*/,
                                         ElControl* /*parent*/)
    : InnerScheme(container, 3) {}

}  // namespace kv
