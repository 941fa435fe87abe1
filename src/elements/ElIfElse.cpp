// ElIfElse.
#include "elements/ElIfElse.h"

namespace kv {

void ElIfElse::doTest(TData& data, uint16_t) {
  const TData keep = data;  // its chain is still alive: the signal runs
  TData left;
  TData right;
  PullValue(data, Left, &LeftDefault, left);
  PullValue(data, Right, &RightDefault, right);
  DeferValue(data, Compare(left, right, Comparison) ? onThen : onElse, keep);
}

}  // namespace kv
