// The text window: window, edge, text field.
#include "shell/TextWindow.h"

#include "runtime/Cp1251.h"
#include "runtime/Language.h"
#include "runtime/Resources.h"
#include "screens/ShownTexts.h"
#include "shell/SiteAddress.h"
#include "widgets/ElForm.h"
#include "widgets/ElSimpleControls.h"

namespace kv {

namespace {

// The text resources, by the names they are embedded under.
constexpr std::string_view kHelpText = "Str3";
constexpr std::string_view kLicenceText = "Str2";

// Where both windows open on the screen: below the main window's menu bar,
// so that the other menu item can still be chosen while one is open. The
// main window's top is 100 and its bar ends at 149 with the nominal frame
// (29 px of title bar, a 20 px bar), lower under the taller title bars of
// some desktops; the layout had the windows at a top of 105, over the bar.
constexpr int kTextWindowLeft = 35;
constexpr int kTextWindowTop = 170;

// Place, caption "Помощь" (both windows carry it), borders, icon "ASMA"
// (there is none, so the owner's is used), look, hidden at start.
void SetWindowLook(ElForm& window, const TextWindowLook& look) {
  window.bounds = {kTextWindowLeft, kTextWindowTop, look.width, look.height};
  window.Caption = "Помощь"_cp;
  window.Icon = "ASMA";
  window.MinimizeBox = true;
  window.MaximizeBox = true;
  window.Sizable = true;
  window.color = ColorButtonFace;
  window.font = Font{};
  window.VisibleAtStart = false;
  window.accessibleName = look.accessibleName;
}

// Fills the client area; read-only, word-wrapped text from the resource.
void SetTextLook(ElMemo& text, const TextWindowLook& look) {
  text.bounds = {0, 0, look.textWidth, look.textHeight};
  text.align = AlignKind::Client;
  text.ReadOnly = true;
  text.WordWrap = true;
  text.VerticalScrollBar = look.verticalScrollBar;
  text.color = 0xF0FBFF;
  text.SetFont("MS Sans Serif", 8, false, 0x800000);
  text.border = BorderKind::Single;
  text.accessibleName = look.accessibleName;
}

}  // namespace

const TextWindowLook kHelpWindow = {436, 265, 428, 231, kHelpText, false, "О программе"_cp};
const TextWindowLook kLicenceWindow = {502, 382, 494, 348, kLicenceText, true,
                                       "Лицензионное соглашение"_cp};

TextWindow::TextWindow(ElContainer* container, ElControl* parent, const TextWindowLook& look) {
  window = Add<ElForm>(parent);
  edge_ = Add<ElEdge>(this, container, 1);
  text = Add<ElMemo>(window);

  SetWindowLook(*window, look);
  SetTextLook(*text, look);

  edge_->targets[0] = Point<&ElForm::doShow>(window);

  ShowTexts(ControlTexts(window));
  ShowTexts([this, name = look.text]() {
    text->SetText(WithSiteAddress(Translated(FindResource(name)), ShownSiteAddress(SiteAddress())));
  });
}

}  // namespace kv
