// The power save scheme: the chosen unit in "savt4" and the typed value in "savedate4" of "save.ft".
#pragma once

#include "runtime/elEdge.h"

namespace kv {

class ElContainer;
class ElControl;

class LogicScheme_E6C2FC : public InnerScheme {
 public:
  LogicScheme_E6C2FC(ElContainer* container, Scheme* owner, ElControl* parent);

};

}  // namespace kv
