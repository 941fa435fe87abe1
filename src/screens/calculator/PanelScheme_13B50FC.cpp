/*
 * Builds the calculator panel's scheme with a count of 1, matching its single raise input; owner
 * and parent go unused, and no control is created here.
 */
#include "screens/calculator/PanelScheme_13B50FC.h"

namespace kv {

PanelScheme_13B50FC::PanelScheme_13B50FC(ElContainer* container, Scheme* /*owner*/,
                                         ElControl* /*parent*/)
    : InnerScheme(container, 1) {}

ElButton* PanelScheme_13B50FC::Button(std::string_view /*caption*/) const { return nullptr; }

}  // namespace kv
