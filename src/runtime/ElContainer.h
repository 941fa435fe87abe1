// ElContainer: one element of an outer scheme that holds a whole inner
// scheme. Signals and reads cross it by reference, exactly as if the
// points on both sides were linked directly.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Core.h"
#include "Scheme.h"

namespace kv {

class ElContainer;
class ElControl;
class ElEdge;

// Builds an inner scheme, whose edge is made first; the container holds it.
using SchemeCreator = std::unique_ptr<Scheme> (*)(ElContainer* container, ElControl* parent,
                                                  Scheme* owner);

class ElContainer : public Element {
 public:
  // `parent` is the windowed control that inner controls are placed on.
  explicit ElContainer(ElControl* parent = nullptr, Scheme* owner = nullptr)
      : parent_(parent), owner_(owner) {}
  ~ElContainer() override;

  // Installs the creator last, after every link of the outer scheme; with
  // CreateOnDemand clear the inner scheme is built at once.
  void SetCreator(SchemeCreator creator);
  void SetOutputCount(int count) { Outputs.resize(count); }
  void SetSourceCount(int count) { Sources.resize(count); }

  // Action point Inputs[k]: reaches the inner action linked to EdgeOut's
  // target k, with the very record that came in.
  void Inputs(TData& data, uint16_t k);

  ElEdge* Edge() const { return edge_; }
  ElControl* Parent() const { return parent_; }

  bool CreateOnDemand = false;
  std::vector<Link> Outputs;  // outer event points
  std::vector<Link> Sources;  // outer data points

 private:
  void Build();

  SchemeCreator creator_ = nullptr;
  ElControl* parent_;
  Scheme* owner_;
  ElEdge* edge_ = nullptr;
  std::unique_ptr<Scheme> inner_;  // destroyed with the container
};

// How many inner schemes the containers of this process have built so far
// (a run that needs one screen can be seen to build no other).
uint64_t InnerSchemesBuilt();

// The creator of scheme class S, whose constructor takes
// (container, parent, owner) and makes its edge first.
template <class S>
std::unique_ptr<Scheme> Create(ElContainer* container, ElControl* parent, Scheme* owner) {
  return std::make_unique<S>(container, parent, owner);
}

}  // namespace kv
