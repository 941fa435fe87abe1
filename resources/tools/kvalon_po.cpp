// kvalon_po: turns a gettext PO file into the C++ table of the program's
// texts in that language (kv::kEnglishTexts). Runs on the build host.
//
//   kvalon_po IN.po OUT.cpp
//
// The PO file is UTF-8 with the Russian text as msgid; both texts are
// stored as Windows-1251, a line break ("\n") as CR LF, sorted by the
// Russian bytes. The header, and an entry without a translation or marked
// fuzzy, is left out. Exits with 1 and a message on any fault: a text the
// code page cannot hold, an escape it does not know, a msgid twice.
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "runtime/Cp1251.h"

namespace {

struct Entry {
  std::string russian;
  std::string english;
};

bool Fail(const std::string& where, const std::string& what) {
  std::fprintf(stderr, "kvalon_po: %s: %s\n", where.c_str(), what.c_str());
  return false;
}

// The text between the quotes of one PO string, unescaped.
bool Unquote(std::string_view line, std::string& out) {
  size_t open = line.find('"');
  size_t close = line.rfind('"');
  if (open == std::string_view::npos || close <= open) return false;
  for (size_t i = open + 1; i < close; ++i) {
    char c = line[i];
    if (c != '\\') {
      out += c;
      continue;
    }
    if (++i >= close) return false;
    switch (line[i]) {
      case 'n': out += '\n'; break;
      case 't': out += '\t'; break;
      case '"': out += '"'; break;
      case '\\': out += '\\'; break;
      default: return false;
    }
  }
  return true;
}

bool Windows1251(const std::string& utf8, std::string& out) {
  std::string withCrLf;
  for (char c : utf8) {
    if (c == '\n') withCrLf += '\r';
    withCrLf += c;
  }
  return kv::Utf8ToCp1251(withCrLf, out);
}

bool ReadPo(const std::string& path, std::vector<Entry>& entries) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return Fail(path, "cannot be read");
  std::string id, text, line;
  std::string* into = nullptr;
  bool fuzzy = false;
  int number = 0;
  auto finish = [&]() {
    if (!id.empty() && !text.empty() && !fuzzy) {
      Entry entry;
      if (!Windows1251(id, entry.russian) || !Windows1251(text, entry.english)) return false;
      entries.push_back(std::move(entry));
    }
    id.clear();
    text.clear();
    into = nullptr;
    fuzzy = false;
    return true;
  };
  while (std::getline(in, line)) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::string where = path + ":" + std::to_string(number);
    if (line.empty()) {
      if (!finish()) return Fail(where, "a text Windows-1251 cannot hold");
    } else if (line.rfind("#,", 0) == 0) {
      if (line.find("fuzzy") != std::string::npos) fuzzy = true;
    } else if (line[0] == '#') {
    } else if (line.rfind("msgid ", 0) == 0) {
      if (into == &text && !finish()) return Fail(where, "a text Windows-1251 cannot hold");
      into = &id;
      if (!Unquote(line, id)) return Fail(where, "not a PO string");
    } else if (line.rfind("msgstr ", 0) == 0) {
      into = &text;
      if (!Unquote(line, text)) return Fail(where, "not a PO string");
    } else if (line[0] == '"' && into) {
      if (!Unquote(line, *into)) return Fail(where, "not a PO string");
    } else {
      return Fail(where, "not a line of a PO file");
    }
  }
  if (!finish()) return Fail(path, "a text Windows-1251 cannot hold");
  std::sort(entries.begin(), entries.end(),
            [](const Entry& a, const Entry& b) { return a.russian < b.russian; });
  for (size_t i = 1; i < entries.size(); ++i)
    if (entries[i].russian == entries[i - 1].russian)
      return Fail(path, "msgid twice: " + kv::Cp1251ToUtf8(entries[i].russian));
  return true;
}

// A C++ string literal of the bytes, every byte above 0x7E and every
// character the literal needs escaped written as a three-digit octal escape.
std::string Literal(const std::string& bytes) {
  std::string out = "\"";
  for (char c : bytes) {
    unsigned char b = static_cast<unsigned char>(c);
    if (b >= 0x20 && b < 0x7F && c != '"' && c != '\\' && c != '?') {
      out += c;
      continue;
    }
    out += '\\';
    out += static_cast<char>('0' + (b >> 6));
    out += static_cast<char>('0' + ((b >> 3) & 7));
    out += static_cast<char>('0' + (b & 7));
  }
  return out + "\"";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: kvalon_po IN.po OUT.cpp\n");
    return 1;
  }
  std::vector<Entry> entries;
  if (!ReadPo(argv[1], entries)) return 1;
  std::string out =
      "// Made by kvalon_po from the PO file; do not edit.\n"
      "#include <cstddef>\n\n#include \"runtime/Language.h\"\n\n"
      "namespace kv {\n\nusing namespace std::string_view_literals;\n\n"
      "extern const Translation kEnglishTexts[];\nextern const std::size_t kEnglishTextCount;\n\n"
      "const Translation kEnglishTexts[] = {\n";
  for (const Entry& entry : entries)
    out += "    {" + Literal(entry.russian) + "sv,\n     " + Literal(entry.english) + "sv},\n";
  if (entries.empty()) out += "    {{}, {}},\n";
  out += "};\nconst std::size_t kEnglishTextCount = " + std::to_string(entries.size()) +
         ";\n\n}  // namespace kv\n";
  std::ofstream file(argv[2], std::ios::binary);
  file << out;
  if (!file.flush()) {
    std::fprintf(stderr, "kvalon_po: %s cannot be written\n", argv[2]);
    return 1;
  }
  return 0;
}
