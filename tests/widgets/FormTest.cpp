// Windows: the start routine, showing and hiding owned windows with the
// remembered active window, and closing the main window.
#include <gtest/gtest.h>

#include <memory>

#include "runtime/ProcessState.h"
#include "shell/Program.h"
#include "widgets/ElEdit.h"
#include "widgets/ElForm.h"
#include "widgets/ElSimpleControls.h"
#include "support/Recorder.h"

namespace kv {
namespace {

class Forms : public ::testing::Test {
 protected:
  Forms() : main(nullptr), licence(&main), help(&main) {
    licence.VisibleAtStart = false;
    help.VisibleAtStart = false;
  }
  ~Forms() override { ResetProcess(); }

  void Show(ElForm& form, bool show = true) {
    TData value;
    if (!show) MakeInteger(value, 0);
    form.doShow(value, 0);
  }

  ElForm main, licence, help;
};

// onCreate runs with dispatch on and before the window is visible.
struct CreateProbe {
  void Create(TData&, uint16_t) {
    sawVisible = form->visible;
    sawApplicationVisible = form->ApplicationVisible();
    EmitNull(Point<&CreateProbe::Echo>(this));
    ++created;
  }
  void Echo(TData&, uint16_t) { echoed = true; }
  ElForm* form;
  bool sawVisible = true, sawApplicationVisible = false, echoed = false;
  int created = 0;
};

TEST_F(Forms, StartMainWindowCreatesThenShows) {
  CreateProbe probe{&main};
  main.onCreate = Point<&CreateProbe::Create>(&probe);
  EXPECT_FALSE(main.visible);
  StartMainWindow(main);
  EXPECT_EQ(probe.created, 1);
  EXPECT_FALSE(probe.sawVisible);
  EXPECT_TRUE(probe.sawApplicationVisible) << "Visible is applied before the start-up list";
  EXPECT_TRUE(probe.echoed) << "dispatch is on while onCreate runs";
  EXPECT_TRUE(main.visible);
  EXPECT_TRUE(main.IsActive());
  EXPECT_TRUE(main.ApplicationVisible());
  EXPECT_FALSE(licence.visible);
  EXPECT_FALSE(help.visible);
  EXPECT_TRUE(process.Started);
}

TEST_F(Forms, ShowRemembersAndCloseReturnsActivation) {
  StartMainWindow(main);
  Show(licence);
  EXPECT_TRUE(licence.visible);
  EXPECT_TRUE(licence.IsActive());
  int activations = licence.ActivationCount();
  Show(licence);  // again: still one window, brought to the front again
  EXPECT_TRUE(licence.IsActive());
  EXPECT_GT(licence.ActivationCount(), activations);
  licence.UserClose();
  EXPECT_FALSE(licence.visible);
  EXPECT_TRUE(main.IsActive());
  EXPECT_FALSE(main.closed);
  Show(licence);
  EXPECT_TRUE(licence.visible);
}

// Escape closes an owned window as its close box does; it never closes the
// main window, whatever is open.
TEST_F(Forms, EscapeClosesAnOwnedWindowButNeverTheMainOne) {
  StartMainWindow(main);
  Show(help);
  Show(licence);
  EXPECT_TRUE(licence.UserEscape());
  EXPECT_FALSE(licence.visible);
  EXPECT_TRUE(help.visible);
  EXPECT_TRUE(help.IsActive()) << "back to the window active before";
  EXPECT_TRUE(help.UserEscape());
  EXPECT_FALSE(help.visible);
  EXPECT_TRUE(main.IsActive());
  EXPECT_FALSE(help.UserEscape()) << "a hidden window takes no key";
  EXPECT_FALSE(main.UserEscape());
  EXPECT_TRUE(main.visible);
  EXPECT_FALSE(main.closed);
}

// The windows alive and the active one are process state: kept in the
// process record, forgotten when a window is freed.
TEST_F(Forms, WindowsAndTheActiveOneLiveInTheProcessRecord) {
  EXPECT_EQ(ElForm::Windows(), (std::vector<ElForm*>{&main, &licence, &help}));
  StartMainWindow(main);
  Show(help);
  EXPECT_EQ(ElForm::ActiveWindow(), &help);
  {
    ElForm late(&main);
    Show(late);
    EXPECT_EQ(ElForm::ActiveWindow(), &late);
    EXPECT_EQ(ElForm::Windows().back(), &late);
  }
  EXPECT_EQ(ElForm::ActiveWindow(), nullptr);
  EXPECT_EQ(ElForm::Windows().size(), 3u);
}

TEST_F(Forms, IntegerZeroHides) {
  StartMainWindow(main);
  Show(help);
  Show(help, false);
  EXPECT_FALSE(help.visible);
  EXPECT_TRUE(main.IsActive());
}

struct CloseProbe {
  void Close(TData&, uint16_t) {
    ownedHidden = !licence->visible && !help->visible;
    ++closes;
  }
  ElForm* licence;
  ElForm* help;
  bool ownedHidden = false;
  int closes = 0;
};

TEST_F(Forms, ClosingMainHidesOwnedThenStopsDispatch) {
  CloseProbe probe{&licence, &help};
  main.onClose = Point<&CloseProbe::Close>(&probe);
  StartMainWindow(main);
  Show(licence);
  Show(help);
  main.UserClose();
  EXPECT_EQ(probe.closes, 1);
  EXPECT_TRUE(probe.ownedHidden);
  EXPECT_TRUE(main.closed);
  EXPECT_FALSE(main.visible);
  EXPECT_EQ(ElForm::ActiveWindow(), nullptr);
  EmitNull(main.onClose);
  EXPECT_EQ(probe.closes, 1) << "no signal is delivered after close";
}

TEST_F(Forms, OwnershipAndIcon) {
  EXPECT_TRUE(main.IsMain());
  EXPECT_FALSE(help.IsMain());
  EXPECT_EQ(help.Owner(), &main);
  EXPECT_EQ(main.OwnedWindows(), (std::vector<ElForm*>{&licence, &help}));
  EXPECT_EQ(help.Parent(), nullptr) << "an owned window is no child control";
  help.Icon = "ASMA";  // no such resource: the owner's icon
  EXPECT_EQ(help.EffectiveIcon(), "ICON0");
}

// The value field a tab switch focuses: the topmost panel's shown,
// editable number field. Panels below, read-only result fields, text
// fields and value stores placed outside their panel do not count.
TEST_F(Forms, FrontValueFieldIsTheTopPanelsEditableNumberField) {
  main.SetBounds(0, 0, 470, 354);
  main.visible = true;
  auto panel = [&] {
    auto box = std::make_unique<ElGroupBox>(&main);
    box->SetBounds(10, 10, 200, 100);
    return box;
  };
  auto field = [](ElControl& parent, int top, bool number, bool readOnly) {
    auto edit = std::make_unique<ElEdit>(&parent);
    edit->SetBounds(5, top, 50, 20);
    edit->NumberMode = number;
    edit->ReadOnly = readOnly;
    return edit;
  };
  EXPECT_EQ(main.FrontValueField(), nullptr);
  auto lower = panel();
  auto lowerValue = field(*lower, 10, true, false);
  auto upper = panel();
  auto stored = field(*upper, 500, true, false);  // below the panel's frame
  auto result = field(*upper, 10, true, true);
  auto text = field(*upper, 40, false, false);
  EXPECT_TRUE(stored->IsClippedAway());
  EXPECT_FALSE(result->IsClippedAway());
  EXPECT_EQ(main.FrontValueField(), lowerValue.get()) << "the upper panel has no value field";
  auto upperValue = field(*upper, 70, true, false);
  EXPECT_EQ(main.FrontValueField(), upperValue.get());
  lower->BringToFront();
  EXPECT_EQ(main.FrontValueField(), lowerValue.get());
  lower->visible = false;
  EXPECT_EQ(main.FrontValueField(), upperValue.get()) << "a hidden panel's field is not shown";
}

}  // namespace
}  // namespace kv
