// What the page calls: the user's input on a node, given to the view of
// that node, and the settings file the page downloads, loads and hears
// another tab change. Texts arrive as UTF-8; positions count UTF-16 units,
// which are Windows-1251 bytes for every text a field can hold.
#include <emscripten.h>

#include <string>
#include <string_view>

#include "runtime/Cp1251.h"
#include "settings/SettingsStore.h"
#include "settings/WebSettings.h"
#include "web/BasicViews.h"
#include "web/EditView.h"
#include "web/FormView.h"
#include "web/ListViews.h"
#include "web/MenuBarView.h"
#include "web/TabView.h"
#include "widgets/WindowRules.h"

namespace {

constexpr char kSettingsFile[] = "save.ft";

template <class View>
View* ViewAt(int node) {
  return dynamic_cast<View*>(kv::ViewBase::Find(node));
}

// The text a call hands back to the page; valid until the next such call.
const char* Handed(std::string text) {
  static std::string handed;
  handed = std::move(text);
  return handed.c_str();
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void kv_edit(int node, const char* text, int caret) {
  if (auto* view = ViewAt<kv::EditView>(node)) view->UserEdit(text, caret);
}

EMSCRIPTEN_KEEPALIVE void kv_paste(int node, const char* text, int start, int length) {
  if (auto* view = ViewAt<kv::EditView>(node)) view->UserPaste(text, start, length);
}

EMSCRIPTEN_KEEPALIVE const char* kv_copy(int node, int start, int length) {
  auto* view = ViewAt<kv::EditView>(node);
  return Handed(view != nullptr ? view->CopiedText(start, length) : std::string());
}

// The span a double click at `position` selects: start * 65536 + length.
EMSCRIPTEN_KEEPALIVE int kv_word(int node, int position) {
  auto* view = ViewAt<kv::EditView>(node);
  if (view == nullptr) return -1;
  const kv::TextSpan span = view->DoubleClickSpan(position);
  return span.start * 65536 + span.length;
}

EMSCRIPTEN_KEEPALIVE void kv_cut(int node, int cut) {
  if (auto* view = kv::ViewBase::Find(node)) view->SetTextCut(cut != 0);
}

EMSCRIPTEN_KEEPALIVE void kv_pick(int node, int index) {
  if (auto* view = ViewAt<kv::ListView>(node)) view->UserPick(index);
}

EMSCRIPTEN_KEEPALIVE void kv_click(int node) {
  if (auto* button = ViewAt<kv::ButtonView>(node)) {
    button->UserClick();
  } else if (auto* link = ViewAt<kv::LinkButtonView>(node)) {
    link->UserClick();
  }
}

// The node of the calculator button that `key` (a KeyboardEvent's key)
// presses in the calculator panel `panelNode` (CalculatorButton), or 0.
EMSCRIPTEN_KEEPALIVE int kv_calculator_key(int panelNode, const char* key) {
  kv::ViewBase* panel = kv::ViewBase::Find(panelNode);
  if (panel == nullptr) return 0;
  const std::string_view name(key);
  kv::ElButton* button = nullptr;
  if (name == "Enter") {
    button = kv::CalculatorButton(*panel->Model(), kv::CalculatorKey::Enter);
  } else if (name == "Escape") {
    button = kv::CalculatorButton(*panel->Model(), kv::CalculatorKey::Escape);
  } else if (name == "Delete") {
    button = kv::CalculatorButton(*panel->Model(), kv::CalculatorKey::Delete);
  } else if (name.size() == 1) {  // a character outside ASCII has no button
    button = kv::CalculatorButton(*panel->Model(), kv::CalculatorKey::Character,
                                  static_cast<unsigned char>(name[0]));
  }
  return button != nullptr ? kv::ViewBase::NodeOf(button) : 0;
}

EMSCRIPTEN_KEEPALIVE void kv_tab(int node, int index, int byKeys) {
  if (auto* view = ViewAt<kv::TabView>(node)) view->UserSelect(index, byKeys != 0);
}

EMSCRIPTEN_KEEPALIVE void kv_menu(int node, int index) {
  if (auto* view = ViewAt<kv::MenuBarView>(node)) view->UserChoose(index);
}

EMSCRIPTEN_KEEPALIVE void kv_close(int node) {
  if (auto* view = ViewAt<kv::FormView>(node); view != nullptr && !view->Form()->IsMain())
    view->UserClose();
}

// The settings file as the screens show it: its bytes, `*size` of them.
EMSCRIPTEN_KEEPALIVE const char* kv_settings_bytes(int* size) {
  static std::string bytes;
  bytes = kv::ShownSettingsBytes(kSettingsFile);
  *size = static_cast<int>(bytes.size());
  return bytes.data();
}

// A file the user chose to load: "" when it replaced the stored one, else
// why it was refused (UTF-8).
EMSCRIPTEN_KEEPALIVE const char* kv_settings_load(const char* bytes, int size) {
  return Handed(kv::Cp1251ToUtf8(
      kv::ReplaceStoredSettings(kSettingsFile, std::string_view(bytes, static_cast<size_t>(size)))));
}

// The task after a change's frame (StoreSettingsAfterFrame): stores the
// changes not stored yet; a failure is told as at once.
EMSCRIPTEN_KEEPALIVE void kv_settings_store() { kv::RetrySettingsWrites(); }

// Another tab replaced the stored file: its bytes before and after.
EMSCRIPTEN_KEEPALIVE void kv_settings_elsewhere(const char* before, int beforeSize,
                                                const char* after, int afterSize) {
  kv::StoredSettingsChangedElsewhere(kSettingsFile,
                                     std::string_view(before, static_cast<size_t>(beforeSize)),
                                     std::string_view(after, static_cast<size_t>(afterSize)));
}

}  // extern "C"
