// Unit names and symbols in the current language.

#include <memory>
#include <vector>

#include "runtime/Language.h"
#include "screens/ShownTexts.h"
#include "widgets/ElComboBox.h"
#include "widgets/ElControl.h"
#include "widgets/ElForm.h"
#include "widgets/ElListControl.h"
#include "widgets/ElSimpleControls.h"

namespace kv {

// Example: "degC" drops its three letters for the degree sign, giving °C; "ubar" gives µbar. The
// size check leaves a lone "u" as written.
std::string EnglishSymbol(const CatalogUnit& unit) {
  std::string_view symbol = unit.symbol;
  std::string shown;
  if (symbol.starts_with("deg")) {
    shown = "\xB0";  // °
    symbol.remove_prefix(3);
  } else if (symbol.size() > 1 && symbol[0] == 'u') {
    shown = "\xB5";  // µ
    symbol.remove_prefix(1);
  }
  return shown + std::string(symbol);
}

// Example: бар's list name equals its row label, so its item is the symbol "bar"; градус Цельсия
// differs from °С, so its item is "degree Celsius".
std::string EnglishListName(const CatalogUnit& unit) {
  return unit.listName == unit.rowLabel ? EnglishSymbol(unit) : std::string(unit.english);
}

std::string ShownRowLabel(const CatalogUnit& unit) {
  if (CurrentLanguage() == Language::Russian) return std::string(unit.rowLabel);
  return EnglishSymbol(unit);
}

std::string ShownListName(const CatalogUnit& unit) {
  if (CurrentLanguage() == Language::Russian) return std::string(unit.listName);
  return EnglishListName(unit);
}

// A quantity with no English caption keeps its Russian one in either language.
std::string ShownCaption(const CatalogQuantity& quantity) {
  if (CurrentLanguage() == Language::Russian || quantity.english.empty())
    return std::string(quantity.caption);
  return std::string(quantity.english);
}

// Quantities are searched in kEveryQuantity order and, within each, a unit's list name before its
// row label; the first match wins. A caption without English goes on to the units and then to
// Translated.
std::string ShownText(std::string_view text) {
  if (CurrentLanguage() == Language::Russian) return std::string(text);
  for (const CatalogQuantity* quantity : kEveryQuantity) {
    if (text == quantity->caption && !quantity->english.empty())
      return std::string(quantity->english);
    for (const CatalogUnit& unit : quantity->units) {
      if (text == unit.listName) return EnglishListName(unit);
      if (text == unit.rowLabel) return EnglishSymbol(unit);
    }
  }
  return std::string(Translated(text));
}

// Whether `text` has a form in another language.
bool HasEnglish(std::string_view text) {
  for (const CatalogQuantity* quantity : kEveryQuantity) {
    if (text == quantity->caption) return !quantity->english.empty();
    for (const CatalogUnit& unit : quantity->units)
      if (text == unit.listName || text == unit.rowLabel) return true;
  }
  return !EnglishOf(text).empty();
}

std::string ShownLines(std::string_view lines) {
  std::string shown;
  for (const std::string& line : SplitLines(lines))
    shown += (shown.empty() ? "" : "\r\n") + ShownText(line);
  return shown;
}

namespace {

// One text of one control as it was made, and how to put it back.
struct KeptText {
  // The text as captured; each restore starts from it, so switching the language again never
  // translates an already translated text.
  std::string russian;
  std::function<void(const std::string&)> put;
};

void KeepIfEnglish(std::vector<KeptText>& kept, const std::string& text,
                   std::function<void(const std::string&)> put) {
  // Empty texts and texts with no English form are left out, so the restore touches only texts it
  // can change.
  if (!text.empty() && HasEnglish(text)) kept.push_back({text, std::move(put)});
}

bool AnyLineHasEnglish(const std::vector<std::string>& lines) {
  for (const std::string& line : lines)
    if (HasEnglish(line)) return true;
  return false;
}

// Example: {"a", "b"} gives "a\r\nb", with CR LF between the lines as ShownLines expects.
std::string JoinedLines(const std::vector<std::string>& lines) {
  std::string joined;
  for (size_t i = 0; i < lines.size(); ++i) joined += (i == 0 ? "" : "\r\n") + lines[i];
  return joined;
}

// Accessible name and tip are kept for every control; of the casts only the first that matches is
// used, so a control matching an earlier branch never reaches a later one.
void KeepTexts(ElControl* control, std::vector<KeptText>& kept) {
  KeepIfEnglish(kept, control->accessibleName,
                [control](const std::string& text) { control->SetAccessibleName(text); });
  KeepIfEnglish(kept, control->toolTip,
                [control](const std::string& text) { control->SetToolTip(text); });
  if (auto* frame = dynamic_cast<ElGroupBox*>(control)) {
    KeepIfEnglish(kept, frame->Caption,
                  [frame](const std::string& text) { frame->SetCaption(text); });
  } else if (auto* label = dynamic_cast<ElLabel*>(control)) {
    KeepIfEnglish(kept, label->Caption(),
                  [label](const std::string& text) { label->SetCaption(text); });
  } else if (auto* button = dynamic_cast<ElButton*>(control)) {
    KeepIfEnglish(kept, button->Caption(),
                  [button](const std::string& text) { button->SetCaption(text); });
  } else if (auto* link = dynamic_cast<ElLinkButton*>(control)) {
    KeepIfEnglish(kept, link->Caption,
                  [link](const std::string& text) { link->SetCaption(text); });
  } else if (auto* window = dynamic_cast<ElForm*>(control)) {
    KeepIfEnglish(kept, window->Caption,
                  [window](const std::string& text) { window->SetCaption(text); });
  } else if (auto* tabs = dynamic_cast<ElTabControl*>(control)) {
    // Tabs and list items are kept as one joined text, and kept whole if any single line has an
    // English form.
    if (AnyLineHasEnglish(tabs->Tabs()))
      kept.push_back({JoinedLines(tabs->Tabs()), [tabs](const std::string& lines) {
                        tabs->SetTabs(lines);
                      }});
  } else if (auto* list = dynamic_cast<ElListControl*>(control)) {
    if (AnyLineHasEnglish(list->Items()))
      kept.push_back({JoinedLines(list->Items()), [list](const std::string& lines) {
                        list->RenameItems(lines);
                      }});
  }
  // Children are visited after their parent, so a parent's texts come first in `kept`.
  for (ElControl* child : control->Children()) KeepTexts(child, kept);
}

}  // namespace

std::function<void()> ControlTexts(ElControl* root) {
  // Shared ownership lets the returned routine, and every copy of it, keep the captured texts
  // after this call returns.
  auto kept = std::make_shared<std::vector<KeptText>>();
  KeepTexts(root, *kept);
  return [kept]() {
    for (const KeptText& text : *kept)
      text.put(HasEnglish(text.russian) ? ShownText(text.russian) : ShownLines(text.russian));
  };
}

}  // namespace kv
