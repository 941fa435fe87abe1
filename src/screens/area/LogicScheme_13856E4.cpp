/*
 * Passes three to InnerScheme when constructed and adds no elements.
 */
#include "screens/area/LogicScheme_13856E4.h"

namespace kv {

LogicScheme_13856E4::LogicScheme_13856E4(ElContainer* container, Scheme*, ElControl*)
    : InnerScheme(container, 3) {}

}  // namespace kv
