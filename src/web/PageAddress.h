// The page's address carries what it shows: the quantity's name (as the
// command line names it) with the value, and the unit, e.g.
// «#pressure=2.5&unit=бар». A link with such an address opens the page on
// that tab with that value and unit, as if the user had chosen and typed
// them; a link that names no quantity, gives no number or an unknown unit
// changes nothing. The page turns the address's syntax into pairs
// (kvalon-dom.js); the meaning is read here, from the models.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kv {

class MainWindowScheme;
class WindowViews;

// The address's parameters, UTF-8, in their order.
using AddressPairs = std::vector<std::pair<std::string, std::string>>;

// Shows what `pairs` name: the first parameter named after a quantity
// gives its tab and value, "unit" its unit; other parameters are passed
// by. Nothing changes unless both the value and the unit are right; what
// is already shown is not given again, so a link of what is shown writes
// nothing. Returns whether the link was taken.
bool OpenAddress(MainWindowScheme& scheme, const AddressPairs& pairs);

// The parameters of what the chosen tab shows: {name, value}, {"unit",
// unit}; none on a tab without a quantity.
AddressPairs ShownAddress(const MainWindowScheme& scheme);

// Where the page's entry points find the scheme and its views (the front
// end's, while its views live; nullptr after).
void SetAddressScheme(MainWindowScheme* scheme, const WindowViews* views);
// Shows what the page's address names (OpenAddress); false when it names
// nothing or no scheme is set. `atStart`: the page has just started, when
// a reload's address is not followed (the page reads its "save.ft").
bool OpenPageAddress(bool atStart);

// Pairs from lines of "name\tvalue" (the page's form); a line without a
// tab is a name with an empty value.
AddressPairs PairsFromLines(std::string_view lines);

}  // namespace kv
