// The one place where kvalon-cli turns texts between UTF-8 and Windows-1251,
// and where it writes to the terminal.
#include "cli/Boundary.h"

#include <cerrno>
#include <cstdio>

#include "cli/Console.h"
#include "runtime/Cp1251.h"
#include "widgets/ElComboBox.h"
#include "widgets/ElEdit.h"
#include "widgets/ElSimpleControls.h"

namespace kv::cli {

namespace {

OutputFaults faults;

// Keeps the first failure of `stream`; the error number of the C library,
// or EIO when it gives none.
void NoteFault(FILE* stream) {
  int& fault = stream == stdout ? faults.out : faults.err;
  if (fault == 0) fault = errno != 0 ? errno : EIO;
}

void Flush(FILE* stream) {
  errno = 0;
  if (std::fflush(stream) != 0) NoteFault(stream);
}

void Write(FILE* stream, std::string_view utf8) {
  if (stream == stderr) Flush(stdout);  // keeps output and messages in order
  if (WriteToConsole(stream, utf8)) return;
  errno = 0;
  if (std::fwrite(utf8.data(), 1, utf8.size(), stream) != utf8.size()) NoteFault(stream);
}

}  // namespace

std::string FromScheme(std::string_view cp1251) { return Cp1251ToUtf8(cp1251); }

std::optional<std::string> ToScheme(std::string_view utf8) {
  std::string cp1251;
  if (!Utf8ToCp1251(utf8, cp1251)) return std::nullopt;
  return cp1251;
}

std::string TextOf(const ElEdit* field) { return FromScheme(field->Text()); }

std::string CaptionOf(const ElLabel* label) { return FromScheme(label->Caption()); }

std::vector<std::string> ItemsOf(const ElComboBox* list) {
  std::vector<std::string> items;
  for (const std::string& item : list->Items()) items.push_back(FromScheme(item));
  return items;
}

void WriteOut(std::string_view utf8) { Write(stdout, utf8); }

void WriteErr(std::string_view utf8) { Write(stderr, utf8); }

OutputFaults FlushOutput() {
  Flush(stdout);
  Flush(stderr);
  return faults;
}

}  // namespace kv::cli
