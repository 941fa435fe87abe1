/*
 * Builds the scheme through its InnerScheme base alone, with the count 3.
 */
#include "screens/pressure/LogicScheme_1452C4C.h"

namespace kv {

LogicScheme_1452C4C::LogicScheme_1452C4C(ElContainer* container, Scheme*, ElControl*)
    : InnerScheme(container, 3) {}

}  // namespace kv
