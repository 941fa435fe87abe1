// What a view last gave its control of one of the model's values (a
// caption, a text, the items of a list, a font), so that it gives the
// control only a change: a control that is given its text again may move
// its caret, scroll back or flicker, and each call costs a round trip to
// the toolkit.
#pragma once

#include <utility>

namespace kv {

template <class T>
class Drawn {
 public:
  // Nothing drawn yet: the first Update draws whatever it is given.
  Drawn() = default;
  // The control shows `shown` from the start.
  explicit Drawn(T shown) : value_(std::move(shown)), drawn_(true) {}

  // True when `value` must be drawn: nothing was drawn yet, or another
  // value. From then on `value` counts as drawn.
  bool Update(const T& value) {
    if (drawn_ && value_ == value) return false;
    value_ = value;
    drawn_ = true;
    return true;
  }
  // The control may show something else now (the user changed it): the
  // next Update draws again.
  void Forget() { drawn_ = false; }

  const T& Value() const { return value_; }

 private:
  T value_{};
  bool drawn_ = false;
};

}  // namespace kv
