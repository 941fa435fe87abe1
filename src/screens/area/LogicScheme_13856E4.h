// The area save scheme: the chosen unit in "savt3" and the typed value in "savedate3" of "save.ft".
#pragma once

#include "runtime/elEdge.h"

namespace kv {

class ElContainer;
class ElControl;

class LogicScheme_13856E4 : public InnerScheme {
 public:
  LogicScheme_13856E4(ElContainer* container, Scheme* owner, ElControl* parent);

};

}  // namespace kv
