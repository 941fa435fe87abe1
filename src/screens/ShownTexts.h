// The texts of the unit catalog as the screens show them in the current
// language: in Russian the catalog's own, in English the units' English
// names and symbols and the quantities' English captions. Any other text
// goes to the program's table of translations.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "screens/UnitCatalog.h"

namespace kv {

// A unit's symbol as an English screen writes it, Windows-1251: the
// command line's ASCII symbol with "deg" written "°" and a leading "u"
// (micro) written "µ" (µbar, °C, °Ra).
std::string EnglishSymbol(const CatalogUnit& unit);
// A unit's list item in English: its symbol where the Russian list shows
// the symbol (the row label), else its English name.
std::string EnglishListName(const CatalogUnit& unit);

// A unit's row label, a unit's list item and a quantity's caption in the
// current language.
std::string ShownRowLabel(const CatalogUnit& unit);
std::string ShownListName(const CatalogUnit& unit);
std::string ShownCaption(const CatalogQuantity& quantity);
// `text`, a list name or row label of the catalog or any other text of the
// program, in the current language.
std::string ShownText(std::string_view text);
// Every line of `lines` (CR LF between them) so.
std::string ShownLines(std::string_view lines);

}  // namespace kv

namespace kv {

class ElControl;

// The texts `root` and every control inside it show now (captions, list
// items, tips, accessible names) that have an English form, kept in
// Russian: the routine puts each back in the current language. A menu bar
// and a memo are left to the schemes that fill them; a value field's text is
// never touched.
std::function<void()> ControlTexts(ElControl* root);

}  // namespace kv
