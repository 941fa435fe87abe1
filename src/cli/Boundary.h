// Where kvalon-cli meets the element network and the terminal. Inside the
// network every text is Windows-1251; the tool's arguments and output are
// UTF-8. The two meet only here: every text the tool reads from a control
// or a message box comes out of FromScheme, every text it puts into the
// network goes through ToScheme, and every byte it prints goes through
// WriteOut or WriteErr.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kv {

class ElComboBox;
class ElEdit;
class ElLabel;

}  // namespace kv

namespace kv::cli {

// A Windows-1251 text of the network as UTF-8.
std::string FromScheme(std::string_view cp1251);
// A UTF-8 text for the network; nullopt when it is not valid UTF-8 or holds
// a character that Windows-1251 lacks.
std::optional<std::string> ToScheme(std::string_view utf8);

// What a control shows, as UTF-8.
std::string TextOf(const ElEdit* field);
std::string CaptionOf(const ElLabel* label);
std::vector<std::string> ItemsOf(const ElComboBox* list);

// Prints UTF-8 text on stdout or stderr. On a Windows console the text is
// written as UTF-16 (WriteConsoleW), whatever the console's code page; a
// pipe or a file gets the UTF-8 bytes, as everywhere else. A write that
// fails is remembered for FlushOutput.
void WriteOut(std::string_view utf8);
void WriteErr(std::string_view utf8);

// The first failure of writing to each stream: the system's error number
// (errno), 0 while every write went through.
struct OutputFaults {
  int out = 0;
  int err = 0;
};

// Flushes stdout and stderr; what failed so far, the flushes included.
OutputFaults FlushOutput();

}  // namespace kv::cli
