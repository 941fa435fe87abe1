// WebSettings: what the browser's page asks of the settings files: the
// bytes to download, a file the user loads in their place, and the repair
// of a write that another tab of the page made from a stale copy.
#pragma once

#include <string>
#include <string_view>

namespace kv {

// The whole text of the settings file `fileName` names as the screens show
// it (Windows-1251 bytes): the stored text with every change not stored
// yet set in it, so that it holds what could not be written (the storage
// full or refused); "" when there is neither.
std::string ShownSettingsBytes(std::string_view fileName);

// Checks `bytes` as a settings file the user loads; "" when it is a valid
// one, otherwise the Windows-1251 reason to show. A valid file replaces the
// stored one whole. Refused are: a file larger than 1 MiB, a control byte
// other than tab, CR and LF, a line that is neither blank, a "[section]", a
// "key=value" nor a ";comment", and a file without any section. A UTF-8
// byte-order mark at the start is no part of the first line. Values are not
// checked: the screens read a unit position outside their list as the
// first unit, at every start. A refused file, or one that cannot be
// written, changes nothing.
std::string ReplaceStoredSettings(std::string_view fileName, std::string_view bytes);

// Another tab replaced the stored file: `before` and `after` are its texts
// around that change. Writes again any key this process wrote last whose
// value the other tab's write lost: for each key of this process's last
// write of the file, when `before` holds the value it wrote and `after`
// the value the key had before that write (missing counts), the other tab
// wrote from a stale copy and the key is saved again; any other value in
// `after` was meant, and stays.
void StoredSettingsChangedElsewhere(std::string_view fileName, std::string_view before,
                                    std::string_view after);

}  // namespace kv
