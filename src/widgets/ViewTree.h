// The views of a window made by one walk of its control tree, for every
// front end: the walk is here, a front end gives only a factory that makes
// one view of each kind of control under a parent of its toolkit's (a
// widget, a window, a page node). And the controls whose views wait until
// the model first shows them.
#pragma once

#include <cassert>
#include <functional>
#include <memory>
#include <vector>

#include "widgets/ElEdit.h"
#include "widgets/ElListControl.h"
#include "widgets/ElSimpleControls.h"

namespace kv {

// Makes the view of one control under `parent`, which is what the view of
// the control's parent gave; returns what the control's children are made
// under (Parent{} for none).
// The views it makes are known by their address (to their models, to
// their toolkit), so a factory that keeps them is never copied.
template <class Parent>
class ViewFactory {
 public:
  ViewFactory() = default;
  virtual ~ViewFactory() = default;
  ViewFactory(const ViewFactory&) = delete;
  ViewFactory& operator=(const ViewFactory&) = delete;
  virtual Parent MakeEdit(ElEdit& model, Parent parent) = 0;
  virtual Parent MakeLabel(ElLabel& model, Parent parent) = 0;
  virtual Parent MakeGroupBox(ElGroupBox& model, Parent parent) = 0;
  virtual Parent MakeComboBox(ElComboBox& model, Parent parent) = 0;
  virtual Parent MakeListBox(ElListBox& model, Parent parent) = 0;
  virtual Parent MakeButton(ElButton& model, Parent parent) = 0;
  virtual Parent MakeLinkButton(ElLinkButton& model, Parent parent) = 0;
  virtual Parent MakeMemo(ElMemo& model, Parent parent) = 0;
  virtual Parent MakeTabStrip(ElTabControl& model, Parent parent) = 0;
  // Called when the views of `model`'s children are made under `made`.
  virtual void ChildrenMade(ElControl& /*model*/, Parent /*made*/) {}
};

// The view of `control` alone, from `factory`; Parent{} for a control of
// no kind a view is made of.
template <class Parent>
Parent MakeView(ElControl& control, Parent parent, ViewFactory<Parent>& factory) {
  if (auto* edit = dynamic_cast<ElEdit*>(&control)) return factory.MakeEdit(*edit, parent);
  if (auto* label = dynamic_cast<ElLabel*>(&control)) return factory.MakeLabel(*label, parent);
  if (auto* box = dynamic_cast<ElGroupBox*>(&control)) return factory.MakeGroupBox(*box, parent);
  if (auto* combo = dynamic_cast<ElComboBox*>(&control))
    return factory.MakeComboBox(*combo, parent);
  if (auto* list = dynamic_cast<ElListBox*>(&control)) return factory.MakeListBox(*list, parent);
  if (auto* button = dynamic_cast<ElButton*>(&control)) return factory.MakeButton(*button, parent);
  if (auto* link = dynamic_cast<ElLinkButton*>(&control))
    return factory.MakeLinkButton(*link, parent);
  if (auto* memo = dynamic_cast<ElMemo*>(&control)) return factory.MakeMemo(*memo, parent);
  if (auto* tabs = dynamic_cast<ElTabControl*>(&control))
    return factory.MakeTabStrip(*tabs, parent);
  return Parent{};
}

// The view class of each kind of control, for KeptViews.
template <class EditView, class LabelView, class GroupBoxView, class ComboView,
          class ListBoxView, class ButtonView, class LinkButtonView, class MemoView,
          class TabView>
struct ViewKinds {
  using Edit = EditView;
  using Label = LabelView;
  using GroupBox = GroupBoxView;
  using ComboBox = ComboView;
  using ListBox = ListBoxView;
  using Button = ButtonView;
  using LinkButton = LinkButtonView;
  using Memo = MemoView;
  using TabStrip = TabView;
};

// A factory for a front end that keeps its views as objects derived from
// `Base`, each made as View(model*, parent): `Kinds` (a ViewKinds) names the
// view class of each kind of control, and HandleOf gives what a view's
// children are made under.
template <class Parent, class Base, class Kinds>
class KeptViews : public ViewFactory<Parent> {
 public:
  Parent MakeEdit(ElEdit& m, Parent p) override { return Keep<typename Kinds::Edit>(m, p); }
  Parent MakeLabel(ElLabel& m, Parent p) override { return Keep<typename Kinds::Label>(m, p); }
  Parent MakeGroupBox(ElGroupBox& m, Parent p) override {
    return Keep<typename Kinds::GroupBox>(m, p);
  }
  Parent MakeComboBox(ElComboBox& m, Parent p) override {
    return Keep<typename Kinds::ComboBox>(m, p);
  }
  Parent MakeListBox(ElListBox& m, Parent p) override {
    return Keep<typename Kinds::ListBox>(m, p);
  }
  Parent MakeButton(ElButton& m, Parent p) override { return Keep<typename Kinds::Button>(m, p); }
  Parent MakeLinkButton(ElLinkButton& m, Parent p) override {
    return Keep<typename Kinds::LinkButton>(m, p);
  }
  Parent MakeMemo(ElMemo& m, Parent p) override { return Keep<typename Kinds::Memo>(m, p); }
  Parent MakeTabStrip(ElTabControl& m, Parent p) override {
    return Keep<typename Kinds::TabStrip>(m, p);
  }

 protected:
  virtual Parent HandleOf(const Base& view) const = 0;
  // Destroys the views, the last made first (children before parents).
  void DropViews() {
    while (!views_.empty()) views_.pop_back();
  }

  std::vector<std::unique_ptr<Base>> views_;  // parents before children

 private:
  template <class View, class Model>
  Parent Keep(Model& model, Parent parent) {
    views_.push_back(std::make_unique<View>(&model, parent));
    return HandleOf(*views_.back());
  }
};

// Makes the views of `control` and its children under `parent`, each
// parent before its children and siblings from the bottom of the z-order
// to the top. A control placed wholly outside its parent (a value store
// that nobody ever sees) gets none, nor do its children: making none keeps
// the start quick. Returns what MakeView gave for `control`.
template <class Parent>
Parent MakeViews(ElControl& control, Parent parent, ViewFactory<Parent>& factory) {
  if (control.IsClippedAway()) return Parent{};
  const Parent made = MakeView(control, parent, factory);
  assert(made != Parent{} && "a windowed element without a view");
  if (made == Parent{}) return made;
  for (ElControl* child : control.Children()) MakeViews(*child, made, factory);
  factory.ChildrenMade(control, made);
  return made;
}

// Controls whose views are not made yet: each stands in as the control's
// view until then, and a change of any of them (a panel raised with its
// tab, a window shown) calls `changed`, which takes those that may be made
// now (Take) and makes their views.
class WaitingViews {
 public:
  explicit WaitingViews(std::function<void()> changed);
  ~WaitingViews();
  WaitingViews(const WaitingViews&) = delete;
  WaitingViews& operator=(const WaitingViews&) = delete;

  void Wait(ElControl* control);
  // The waiting controls for which `ready` holds, in the order they came,
  // no longer waiting (without a view until the caller makes it).
  std::vector<ElControl*> Take(const std::function<bool(const ElControl&)>& ready);

 private:
  class Stand;
  std::function<void()> changed_;
  std::vector<std::unique_ptr<Stand>> waiting_;
};

}  // namespace kv
