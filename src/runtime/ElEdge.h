// ElEdge: the inner side of a container. Its action points lead out to the
// container's event points, its value points read the container's data
// points; the container's inputs lead in to its targets.
#pragma once

#include <vector>

#include "Core.h"
#include "Scheme.h"

namespace kv {

class ElContainer;

class ElEdge : public Element {
 public:
  // Made first by an inner scheme: sets the scheme's edge, the container and
  // the number of targets.
  ElEdge(Scheme* inner, ElContainer* container, int targetCount)
      : container(container), inner(inner), targets(targetCount) {}

  void EdgeOut(TData& data, uint16_t k);  // action: container Outputs[k]
  void EdgeIn(TData& data, uint16_t k);   // value: container Sources[k]

  ElContainer* container;
  Scheme* inner;                  // held and destroyed by the container
  std::vector<Link> targets;      // where container Inputs[k] lead
  std::vector<Link> valueSources; // unused in this program
};

// Base of inner schemes: creates the edge as the first element.
class InnerScheme : public Scheme {
 protected:
  InnerScheme(ElContainer* container, int targetCount) {
    edge_ = Add<ElEdge>(this, container, targetCount);
  }
};

}  // namespace kv
