// The page's side of the views: each call draws on one DOM node of the page
// through kvalon-dom.js (KvDom). Nodes are numbered by the page; 0 is the
// page itself. Texts come in as the models keep them (Windows-1251) and
// reach the page as UTF-8; nothing else crosses between the two.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "widgets/ElControl.h"

namespace kv::dom {

// What a node draws: its element and its behaviour on the page.
enum class Kind : uint8_t {
  MainWindow, Dialog, Client, MenuBar, Edit, Label, GroupBox, ComboBox, ListBox, Button,
  LinkButton, Memo, TabStrip,
};

// A new node of `kind` on `parent`, as the last of its children; `model`
// names the element's class (data-kv, for whoever reads the page).
int Create(Kind kind, int parent, const char* model);
void Remove(int node);

void Place(int node, const Bounds& bounds);
// Fills the parent's client area, whatever its size.
void Fill(int node);
void SetFont(int node, const Font& font);
void SetBackground(int node, uint32_t color);  // 0x00BBGGRR or a system colour
void ClearBackground(int node);                // see-through
void SetBorder(int node, BorderKind border);
void Show(int node, bool shown);
void Stack(int node, int level);  // higher lies above
void Enable(int node, bool enabled);
void SetName(int node, std::string_view cp1251);  // what a screen reader says
void SetTip(int node, std::string_view cp1251);
// The caption of a label, button, frame, link button or window; the text
// of a multi-line field.
void SetText(int node, std::string_view cp1251);
void SetAlignment(int node, TextAlignKind alignment);
// Edit fields: the text, and the caret when it changed or `caretToo`.
void SetFieldText(int node, std::string_view cp1251, int caret);
// `marksCutFocused`: a text too wide keeps its ellipsis while the field
// has the focus (otherwise the field scrolls to the caret unmarked then).
void SetFieldMode(int node, bool readOnly, bool numberMode, bool marksCutFocused);
// A label's caption or a drop-down list's chosen item that is wider than
// its room shows its beginning and an ellipsis (CutToFit's rule, drawn by
// the page); the page measures it after every change and tells its view.
void CutToFit(int node);
// Multi-line fields: lines wrapped at the field's width or not, and a
// vertical scroll bar or none.
void SetMemoMode(int node, bool wordWrap, bool scrollBar);
// Lists, tab strips, menu bars: their items, and the one chosen (-1: none).
void SetItems(int node, const std::vector<std::string>& cp1251);
void Choose(int node, int index);
// Puts the children of `parent` in this order, the order Tab follows and a
// screen reader reads.
void Order(int parent, const std::vector<int>& children);
// A label that captions a field: the field says it, the label is not read
// again.
void MarkFieldLabel(int node);
// Marks a panel whose keys press its buttons (the calculator).
void MarkKeyPanel(int node);
void FocusNode(int node);
// The page's own menu items (the settings file to download and to open).
void AddPageMenu(int menuBar);
// The program has started: the page shows itself and scales to its width.
void Ready(int mainWindow);

// The CSS colour of a model colour.
std::string CssColor(uint32_t color);

}  // namespace kv::dom
