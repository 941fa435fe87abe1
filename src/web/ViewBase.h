// What every view of the page shares: it draws the state that all windowed
// elements have (place, font, colours, border, visibility, z-order,
// accessible name, tool-tip) on its DOM node, and it is the model's
// ControlView. A view must be destroyed before its model; destroying it
// removes its node.
#pragma once

#include <string>
#include <vector>

#include "web/Dom.h"
#include "widgets/Drawn.h"
#include "widgets/ElControl.h"

namespace kv {

class ViewBase : public ControlView {
 public:
  ViewBase(ElControl* model, dom::Kind kind, int parentNode, const char* modelClass);
  ~ViewBase() override;

  ElControl* Model() const { return model_; }
  int Node() const { return node_; }

  // The view whose node is `node`, or nullptr (a node of the page's own, or
  // one gone since).
  static ViewBase* Find(int node);
  // The node of `model`'s view, or 0 when it has none.
  static int NodeOf(const ElControl* model);

  void ModelChanged() override;
  bool TakeFocus() override;
  // The page measured the node's text: wider than its room or not. Only
  // the views whose text may be cut keep it.
  virtual void SetTextCut(bool) {}

  // The name the page's screen readers say instead of the model's, where
  // the page knows better (ViewBuilder); empty: the model's again.
  void SetPageName(std::string cp1251);

 protected:
  // Registers with the model and draws it the first time.
  void Attach();
  // What this kind of control draws beyond the common state.
  virtual void Draw() {}
  // Places the node at the model's bounds (relative to the parent's
  // client area).
  virtual void ApplyBounds(const Bounds& bounds) { dom::Place(node_, bounds); }
  // The tip the control shows: the model's own.
  virtual std::string ToolTipText() const { return model_->toolTip; }
  // Gives the node ToolTipText() when it changed.
  void ApplyToolTip();
  // Whether the control is seen: unless hidden, placed wholly outside its
  // parent or covered by the siblings above it (the panels of the tabs not
  // chosen).
  virtual bool Seen() const;

 private:
  // Shows or hides the node as Seen() says.
  void ApplyShown();
  // The level among its siblings; when it changed, the siblings' covering
  // changed too.
  void ApplyStacking();
  // Gives the node the page's name, else the model's, when it changed.
  void ApplyName();

  ElControl* model_;
  int node_;
  Bounds bounds_{-1, -1, -1, -1};
  Drawn<Font> font_;
  Drawn<uint32_t> color_;
  Drawn<bool> shown_;
  int level_ = -1;
  Drawn<bool> enabled_;
  std::string name_;
  std::string pageName_;
  std::string toolTip_;
};

// The items of a list or a tab strip and the one chosen, as its node was
// last given them.
class DrawnChoice {
 public:
  // Gives `node` the items and the choice, each when it changed; new items
  // are chosen again.
  void Draw(int node, const std::vector<std::string>& items, int chosen);
  // The page may show another choice now (the user's pick, which the model
  // may refuse): the next Draw chooses again.
  void Forget() { chosen_.Forget(); }

 private:
  Drawn<std::vector<std::string>> items_{{}};  // a new node has none
  Drawn<int> chosen_;
};

}  // namespace kv
