/*
 * Passes only the container and a count of 1 to InnerScheme; owner and parent go unused.
 */
#include "screens/calculator/LogicScheme_1440314.h"

namespace kv {

LogicScheme_1440314::LogicScheme_1440314(ElContainer* container, Scheme* /*owner*/,
                                         ElControl* /*parent*/)
    : InnerScheme(container, 1) {}

}  // namespace kv
