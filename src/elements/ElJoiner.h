// ElJoiner: joins two texts, First followed by Second.
#pragma once

#include <cstdint>
#include <string>

#include "runtime/Core.h"
#include "runtime/Scheme.h"

namespace kv {

class ElJoiner : public Element {
 public:
  // Action: a := First, then b := Second (an unlinked point without a
  // default takes the incoming value); signals onJoin with a + b after
  // this call.
  void doJoin(TData& data, uint16_t index);

  const std::string& Result() const { return result_; }  // the last join

  std::string FirstDefault;   // empty: no default
  std::string SecondDefault;  // empty: no default

  Link First;   // data point
  Link Second;  // data point
  Link onJoin;  // event

 private:
  std::string result_;
};

}  // namespace kv
