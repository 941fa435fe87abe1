
#include "runtime/Language.h"

// Elements and schemes: a scheme creates its elements, sets their
// properties, stores their links and destroys them in reverse order.
#pragma once

#include <memory>
#include <utility>
#include <vector>


namespace kv {

class ElContainer;
class ElControl;
class ElEdge;

// Base of every element, so a scheme can own elements of any class.
class Element {
 public:
  virtual ~Element() = default;
};

// Base of every scheme. A scheme's constructor reads in four
// blocks: create the elements (in order), set properties, store links,
// let the containers build their inner schemes.
class Scheme {
 public:
  Scheme() = default;
  Scheme(const Scheme&) = delete;
  Scheme& operator=(const Scheme&) = delete;
  virtual ~Scheme() {
    texts_.clear();
    while (!elements_.empty()) elements_.pop_back();  // reverse order
  }

  // The edge of an inner scheme; nullptr for the main scheme.
  ElEdge* Edge() const { return edge_; }
  // Its elements in order of creation.
  const std::vector<std::unique_ptr<Element>>& Elements() const { return elements_; }

 protected:
  // Creates an element owned by this scheme.
  template <class E, class... Args>
  E* Add(Args&&... args) {
    auto element = std::make_unique<E>(std::forward<Args>(args)...);
    E* raw = element.get();
    elements_.push_back(std::move(element));
    return raw;
  }

  // Puts the scheme's texts on its controls with `show` now and again in
  // each new language, for as long as the scheme lives.
  void ShowTexts(std::function<void()> show) {
    texts_.push_back(std::make_unique<TextsWatch>(std::move(show)));
  }

  ElEdge* edge_ = nullptr;

 private:
  std::vector<std::unique_ptr<Element>> elements_;
  std::vector<std::unique_ptr<TextsWatch>> texts_;
};

}  // namespace kv
