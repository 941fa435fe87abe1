/*
 * Builds the digit-entry scheme with a count of 2, one for each edge input the header names; owner
 * and parent go unused.
 */
#include "screens/calculator/LogicScheme_1441C64.h"

namespace kv {

LogicScheme_1441C64::LogicScheme_1441C64(ElContainer* container, Scheme* /*owner*/,
                                         ElControl* /*parent*/)
    : InnerScheme(container, 2) {}

}  // namespace kv
