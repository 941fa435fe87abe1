// Following a signal through the network: an observer that the event
// dispatcher calls once for every hop, the names of points and elements,
// and the guard that stops a chain which never ends.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>

#include "runtime/Core.h"

namespace kv {

class Element;
class Scheme;

// One hop of a signal: the dispatcher is about to call `link` with `data`.
struct Hop {
  const Link& link;
  const TData& data;
  int depth;      // nesting of dispatchers: 0 for the signal a user action starts
  bool deferred;  // the previous routine marked the record for this link
};

using HopObserver = void (*)(void* context, const Hop& hop);

// Installs the observer (nullptr: none). While none is installed the
// dispatcher runs without a look at it.
void SetHopObserver(HopObserver observer, void* context);

// A signal chain that nests deeper than this, or runs more hops than this
// in one signal from outside, is stopped and reported through
// ShowDebugText, naming the point where it started.
constexpr int kMaxDispatchDepth = 512;
constexpr uint32_t kMaxDispatchHops = 1u << 22;

// Shows, through ShowDebugText, that the chain begun by `start` was stopped.
void ReportRunawayChain(const Link& start);

// The name of the point a link leads to ("ElHub::doSpread"); "" for a link
// that no Point<> made, or an unlinked one.
std::string_view PointName(const Link& link);
// The element a link leads to, when its class is an Element.
const Element* LinkedElement(const Link& link);

// Names every element below a scheme: "<scheme class>/<element class>#<k>",
// k counting the elements of that class in that scheme from 0 in order of
// creation, inner schemes included ("FactorInputPanel/ElHub#2"); the second
// scheme of one class is "<class>.2", in the order the walk meets them
// (a scheme's own elements, then its containers' inner schemes in order).
class ElementNames {
 public:
  explicit ElementNames(const Scheme& root);
  // "?" for an element not below the root.
  std::string operator()(const Element* element) const;

 private:
  void Walk(const Scheme& scheme);

  std::unordered_map<const Element*, std::string> names_;
  std::unordered_map<std::string, int> schemesSeen_;
};

// A class's name without namespaces ("FactorInputPanel").
std::string ClassName(const std::type_info& type);

}  // namespace kv
