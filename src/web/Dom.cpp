// The calls into kvalon-dom.js. Only this file and the entry points the
// page calls (UserInput.cpp) know emscripten.
#include "web/Dom.h"

#include <emscripten.h>

#include <string>

#include "runtime/Cp1251.h"

// clang-format off
EM_JS(int, kv_dom_create, (int kind, int parent, const char* model), {
  return KvDom.create(kind, parent, UTF8ToString(model));
});
EM_JS(void, kv_dom_remove, (int node), { KvDom.remove(node); });
EM_JS(void, kv_dom_place, (int node, int left, int top, int width, int height), {
  KvDom.place(node, left, top, width, height);
});
EM_JS(void, kv_dom_fill, (int node), { KvDom.fill(node); });
EM_JS(void, kv_dom_font, (int node, const char* family, int pixels, int bold, int italic,
                          int underline, const char* color), {
  KvDom.font(node, UTF8ToString(family), pixels, bold, italic, underline, UTF8ToString(color));
});
EM_JS(void, kv_dom_background, (int node, const char* color), {
  KvDom.background(node, UTF8ToString(color));
});
// Clearing a background is the same page call as setting one, with the CSS keyword in place of a
// colour.
EM_JS(void, kv_dom_no_background, (int node), { KvDom.background(node, "transparent"); });
EM_JS(void, kv_dom_border, (int node, int kind), { KvDom.border(node, kind); });
EM_JS(void, kv_dom_show, (int node, int shown), { KvDom.show(node, shown); });
EM_JS(void, kv_dom_stack, (int node, int level), { KvDom.stack(node, level); });
EM_JS(void, kv_dom_enable, (int node, int enabled), { KvDom.enable(node, enabled); });
EM_JS(void, kv_dom_name, (int node, const char* text), { KvDom.name(node, UTF8ToString(text)); });
EM_JS(void, kv_dom_tip, (int node, const char* text), { KvDom.tip(node, UTF8ToString(text)); });
EM_JS(void, kv_dom_text, (int node, const char* text), { KvDom.text(node, UTF8ToString(text)); });
EM_JS(void, kv_dom_align, (int node, int alignment), { KvDom.align(node, alignment); });
EM_JS(void, kv_dom_field_text, (int node, const char* text, int caret), {
  KvDom.fieldText(node, UTF8ToString(text), caret);
});
EM_JS(void, kv_dom_field_mode, (int node, int readOnly, int numberMode, int marksCutFocused), {
  KvDom.fieldMode(node, readOnly, numberMode, marksCutFocused);
});
EM_JS(void, kv_dom_cut_to_fit, (int node), { KvDom.cutToFit(node); });
EM_JS(void, kv_dom_memo_mode, (int node, int wordWrap, int scrollBar), {
  KvDom.memoMode(node, wordWrap, scrollBar);
});
EM_JS(void, kv_dom_items, (int node, const char* lines), {
  KvDom.items(node, UTF8ToString(lines));
});
EM_JS(void, kv_dom_choose, (int node, int index), { KvDom.choose(node, index); });
// `children` is a byte address; shifting it right by 2 gives its index in the 32-bit heap view,
// and `count` entries from there are copied into a JS array before the call returns.
EM_JS(void, kv_dom_order, (int parent, const int* children, int count), {
  KvDom.order(parent, Array.from(HEAP32.subarray(children >> 2, (children >> 2) + count)));
});
EM_JS(void, kv_dom_field_label, (int node), { KvDom.fieldLabel(node); });
EM_JS(void, kv_dom_key_panel, (int node), { KvDom.keyPanel(node); });
EM_JS(void, kv_dom_focus, (int node), { KvDom.focus(node); });
EM_JS(void, kv_dom_page_menu, (int node), { KvDom.pageMenu(node); });
EM_JS(void, kv_dom_ready, (int node), { KvDom.ready(node); });
// clang-format on

namespace kv::dom {

namespace {
// The conversion each text call below applies before a text reaches the page.
std::string Utf8(std::string_view cp1251) { return Cp1251ToUtf8(cp1251); }

// The faces the windows name, as the page has them: Windows' own where the
// reader's system has them, else their metric twins, else the family.
const char* FamilyFor(std::string_view face) {
  // Faces are matched exactly, case included; any other name, an empty one too, gets the
  // sans-serif stack that begins with Tahoma.
  if (face == "Palatino Linotype") return "'Palatino Linotype', P052, Palatino, serif";
  if (face == "Times New Roman") return "'Times New Roman', 'Liberation Serif', serif";
  if (face == "Courier New") return "'Courier New', 'Liberation Mono', monospace";
  return "Tahoma, 'Liberation Sans', Arial, sans-serif";
}

}  // namespace

std::string CssColor(uint32_t color) {
  // The value RgbOf returns is written as six lowercase hex digits, top nibble first: shifts 20,
  // 16 … 0 each take four bits, so 0x0A0B0C gives "#0a0b0c" with its zeros kept, and any bits
  // above the low 24 are dropped.
  static const char digits[] = "0123456789abcdef";
  const uint32_t rgb = RgbOf(color);
  std::string css = "#";
  for (int shift = 20; shift >= 0; shift -= 4) css += digits[(rgb >> shift) & 0xF];
  return css;
}

int Create(Kind kind, int parent, const char* model) {
  // The page gets the enumerator's position (MainWindow 0, Dialog 1, … TabStrip 12), so reordering
  // Kind changes which element it is asked for.
  return kv_dom_create(static_cast<int>(kind), parent, model);
}
void Remove(int node) { kv_dom_remove(node); }
void Place(int node, const Bounds& b) { kv_dom_place(node, b.left, b.top, b.width, b.height); }
void Fill(int node) { kv_dom_fill(node); }
void SetFont(int node, const Font& font) {
  // The face becomes a CSS family stack and the colour a CSS string; the three style flags go over
  // as integers.
  kv_dom_font(node, FamilyFor(font.name), font.Pixels(), font.bold, font.italic,
              font.underline, CssColor(font.color).c_str());
}
void SetBackground(int node, uint32_t color) { kv_dom_background(node, CssColor(color).c_str()); }
void ClearBackground(int node) { kv_dom_no_background(node); }
void SetBorder(int node, BorderKind border) { kv_dom_border(node, static_cast<int>(border)); }
void Show(int node, bool shown) { kv_dom_show(node, shown); }
void Stack(int node, int level) { kv_dom_stack(node, level); }
void Enable(int node, bool enabled) { kv_dom_enable(node, enabled); }
// The converted string is a temporary that lives until the end of the full expression, so the
// pointer handed to the page stays valid while UTF8ToString copies it.
void SetName(int node, std::string_view cp1251) { kv_dom_name(node, Utf8(cp1251).c_str()); }
void SetTip(int node, std::string_view cp1251) { kv_dom_tip(node, Utf8(cp1251).c_str()); }
void SetText(int node, std::string_view cp1251) { kv_dom_text(node, Utf8(cp1251).c_str()); }
void SetAlignment(int node, TextAlignKind alignment) {
  kv_dom_align(node, static_cast<int>(alignment));
}
void SetFieldText(int node, std::string_view cp1251, int caret) {
  // The caret is passed as the caller gives it; EditView gives 0 for a read-only field.
  kv_dom_field_text(node, Utf8(cp1251).c_str(), caret);
}
void SetFieldMode(int node, bool readOnly, bool numberMode, bool marksCutFocused) {
  kv_dom_field_mode(node, readOnly, numberMode, marksCutFocused);
}
void CutToFit(int node) { kv_dom_cut_to_fit(node); }
void SetMemoMode(int node, bool wordWrap, bool scrollBar) {
  kv_dom_memo_mode(node, wordWrap, scrollBar);
}
void SetItems(int node, const std::vector<std::string>& cp1251) {
  // Items are joined with '\n' between them and none after the last, e.g. {"m", "cm"} becomes
  // "m\ncm"; no items sends an empty string.
  std::string lines;
  for (const std::string& item : cp1251) {
    if (!lines.empty()) lines += '\n';
    lines += Utf8(item);
  }
  kv_dom_items(node, lines.c_str());
}
void Choose(int node, int index) { kv_dom_choose(node, index); }
void Order(int parent, const std::vector<int>& children) {
  // Only a pointer and a count cross; the page copies the ids at once, so the vector need not
  // outlive the call.
  kv_dom_order(parent, children.data(), static_cast<int>(children.size()));
}
void MarkFieldLabel(int node) { kv_dom_field_label(node); }
void MarkKeyPanel(int node) { kv_dom_key_panel(node); }
void FocusNode(int node) { kv_dom_focus(node); }
void AddPageMenu(int menuBar) { kv_dom_page_menu(menuBar); }
void Ready(int mainWindow) { kv_dom_ready(mainWindow); }

}  // namespace kv::dom
