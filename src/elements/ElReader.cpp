// ElReader.
#include "elements/ElReader.h"

namespace kv {

void ElReader::Fetch(TData& data, uint16_t) { PullOrBreak(data, Source); }

}  // namespace kv
