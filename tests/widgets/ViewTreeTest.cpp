// The walk that makes every front end's views, with a factory that records
// what it is asked for; the views that wait; the focus put into the front
// value field through its view.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/ProcessState.h"
#include "widgets/ElEdit.h"
#include "widgets/ElForm.h"
#include "widgets/ElListBox.h"
#include "widgets/ElSimpleControls.h"
#include "widgets/ViewTree.h"
#include "widgets/WindowRules.h"

namespace kv {
namespace {

// Gives each view the number of its making (from 1) and records the kind,
// the number and the parent's number; 0 is "no view".
class RecordingFactory : public ViewFactory<int> {
 public:
  std::vector<std::string> made;
  std::vector<std::string> childrenMade;

  int MakeEdit(ElEdit&, int parent) override { return Made("edit", parent); }
  int MakeLabel(ElLabel&, int parent) override { return Made("label", parent); }
  int MakeGroupBox(ElGroupBox&, int parent) override { return Made("panel", parent); }
  int MakeComboBox(ElComboBox&, int parent) override { return Made("combo", parent); }
  int MakeListBox(ElListBox&, int parent) override { return Made("list", parent); }
  int MakeButton(ElButton&, int parent) override { return Made("button", parent); }
  int MakeLinkButton(ElLinkButton&, int parent) override { return Made("link", parent); }
  int MakeMemo(ElMemo&, int parent) override { return Made("memo", parent); }
  int MakeTabStrip(ElTabControl&, int parent) override { return Made("tabs", parent); }
  void ChildrenMade(ElControl&, int made) override {
    childrenMade.push_back(std::to_string(made));
  }

 private:
  int Made(const char* kind, int parent) {
    made.push_back(std::string(kind) + " " + std::to_string(made.size() + 1) + " in " +
                   std::to_string(parent));
    return static_cast<int>(made.size());
  }
};

// A form built here leaves its start routine in the start-up list: the
// reset empties it.
class ViewTree : public ::testing::Test {
 protected:
  ~ViewTree() override { ResetProcess(); }
};

TEST_F(ViewTree, ParentsBeforeChildrenAndNothingForWhatLiesOutside) {
  ElForm form(nullptr);
  form.SetBounds(0, 0, 300, 200);
  ElGroupBox panel(&form);
  panel.SetBounds(0, 0, 200, 100);
  ElEdit field(&panel);
  field.SetBounds(10, 10, 50, 20);
  ElComboBox store(&panel);  // a value store below the panel's bottom
  store.SetBounds(10, 300, 50, 20);
  ElLabel label(&panel);
  label.SetBounds(70, 10, 50, 20);
  ElListBox list(&form);
  list.SetBounds(210, 0, 50, 50);
  ElButton button(&form);
  ElMemo memo(&form);
  ElLinkButton link(&form);
  ElTabControl tabs(&form);
  for (ElControl* c : std::vector<ElControl*>{&button, &memo, &link, &tabs})
    c->SetBounds(0, 150, 20, 20);
  RecordingFactory factory;
  for (ElControl* child : form.Children()) MakeViews<int>(*child, 100, factory);
  EXPECT_EQ(factory.made,
            (std::vector<std::string>{"panel 1 in 100", "edit 2 in 1", "label 3 in 1",
                                      "list 4 in 100", "button 5 in 100", "memo 6 in 100",
                                      "link 7 in 100", "tabs 8 in 100"}));
  EXPECT_EQ(factory.childrenMade,
            (std::vector<std::string>{"2", "3", "1", "4", "5", "6", "7", "8"}));
  EXPECT_EQ(MakeViews<int>(store, 1, factory), 0) << "clipped away";
}

// A view that takes the focus and says it did.
class FocusView : public ControlView {
 public:
  void ModelChanged() override {}
  bool TakeFocus() override {
    ++focused;
    return true;
  }
  int focused = 0;
};

TEST_F(ViewTree, WaitingViewsStandInUntilTakenAndHearEveryChange) {
  ElForm form(nullptr);
  form.SetBounds(0, 0, 300, 200);
  ElGroupBox under(&form), over(&form);
  under.SetBounds(0, 0, 100, 100);
  over.SetBounds(0, 0, 100, 100);
  int changes = 0;
  std::vector<ElControl*> taken;
  WaitingViews waiting([&] {
    ++changes;
    for (ElControl* c : waiting.Take([](const ElControl& c) { return !c.IsCovered(); }))
      taken.push_back(c);
  });
  waiting.Wait(&under);
  EXPECT_NE(under.View(), nullptr) << "a stand in its place";
  under.SetBounds(0, 0, 100, 100);  // changed, still covered
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(taken, std::vector<ElControl*>{});
  under.BringToFront();
  EXPECT_EQ(taken, std::vector<ElControl*>{&under});
  EXPECT_EQ(under.View(), nullptr) << "the stand gone before the view is made";
  under.SetBounds(0, 0, 90, 90);
  EXPECT_EQ(changes, 2) << "no longer heard";
  {
    WaitingViews gone([] {});
    gone.Wait(&over);
  }
  EXPECT_EQ(over.View(), nullptr) << "a stand takes itself away";
}

TEST_F(ViewTree, TheFrontValueFieldTakesTheFocusThroughItsView) {
  ElForm form(nullptr);
  form.visible = true;
  form.SetBounds(0, 0, 300, 200);
  ElGroupBox panel(&form);
  panel.SetBounds(0, 0, 200, 100);
  ElEdit field(&panel);
  field.NumberMode = true;
  field.SetBounds(10, 10, 50, 20);
  EXPECT_FALSE(FocusFrontValueField(form)) << "no view yet";
  FocusView view;
  field.SetView(&view);
  EXPECT_TRUE(FocusFrontValueField(form));
  EXPECT_EQ(view.focused, 1);
  field.SetView(nullptr);
}

}  // namespace
}  // namespace kv
