// The pressure save scheme: the chosen unit in "savt" and the typed value in "savedate" of "save.ft".
#pragma once

#include "runtime/elEdge.h"

namespace kv {

class ElContainer;
class ElControl;

class LogicScheme_1452C4C : public InnerScheme {
 public:
  LogicScheme_1452C4C(ElContainer* container, Scheme* owner, ElControl* parent);

};

}  // namespace kv
