/*
 * Builds the save scheme with a count of 3, one for each edge input: load, save index, save value.
 */
#include "screens/power/LogicScheme_E6C2FC.h"

namespace kv {

LogicScheme_E6C2FC::LogicScheme_E6C2FC(ElContainer* container, Scheme*, ElControl*)
    : InnerScheme(container, 3) {}

}  // namespace kv
