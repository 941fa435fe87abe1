// Finding the maker's page: the explicit address, the installed page, or the
// program's own copy written into the temporary folder.
#include "shell/SiteAddress.h"

#ifndef _WIN32
#include <stdlib.h>  // mkdtemp
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <system_error>

#include "runtime/Cp1251.h"
#include "runtime/Language.h"
#include "runtime/Platform.h"
#include "runtime/ProcessState.h"
#include "runtime/Resources.h"

namespace kv {

namespace {
namespace fs = std::filesystem;

// The existing regular file at `path`, made absolute and without "..";
// empty when there is none.
fs::path ExistingFile(const fs::path& path) {
  std::error_code error;
  if (!fs::is_regular_file(path, error)) return {};
  fs::path canonical = fs::canonical(path, error);
  return error ? fs::path() : canonical;
}

// A UTF-8 path as the file system takes it.
fs::path PathOf(std::string_view utf8) { return fs::path(std::u8string(utf8.begin(), utf8.end())); }

bool HoldsBytes(const std::string& path, std::string_view bytes) {
  std::ifstream in(PathOf(path), std::ios::binary);
  if (!in) return false;
  const std::string held{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  return held == bytes;
}

bool WriteBytes(const std::string& path, std::string_view bytes) {
  std::ofstream out(PathOf(path), std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return out.good();
}

// The folder of this user's under `tempDir` that the page goes into
// (ending in "/"), made when missing; "" when it cannot be made. Windows'
// temporary folder is the user's own. In a shared one (/tmp) the folder is
// "kvalon-UID", used only when it is this user's own private directory (no
// link); else a new private folder is made once per process.
std::string PageFolder(std::string_view tempDir) {
#ifdef _WIN32
  std::string dir = std::string(tempDir) + "kvalon/";
  std::error_code error;
  fs::create_directories(PathOf(dir), error);
  return fs::is_directory(PathOf(dir), error) ? dir : std::string();
#else
  const std::string own = std::string(tempDir) + "kvalon-" + std::to_string(getuid());
  mkdir(own.c_str(), 0700);
  struct stat st;
  if (lstat(own.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == getuid() &&
      (st.st_mode & 077) == 0)
    return own + "/";
  static std::map<std::string, std::string, std::less<>> made;
  if (auto it = made.find(tempDir); it != made.end()) {
    std::error_code error;
    if (fs::is_directory(it->second, error)) return it->second;
    made.erase(it);
  }
  std::string pattern = std::string(tempDir) + "kvalon-page-XXXXXX";
  if (mkdtemp(pattern.data()) == nullptr) return "";
  return made[std::string(tempDir)] = pattern + "/";
#endif
}

// The file address of `page` written into the temporary folder, "" when it
// cannot be written.
std::string WrittenPage(std::string_view tempDir, std::string_view page) {
  if (page.empty() || tempDir.empty()) return "";
  const std::string dir = PageFolder(tempDir);
  if (dir.empty()) return "";
  const std::string path = dir + "index.html";
  if (!HoldsBytes(path, page) && !WriteBytes(path, page)) return "";
  return FileAddress(path);
}
}  // namespace

std::string FileAddress(std::string_view path) {
  static const char hex[] = "0123456789ABCDEF";
  std::string address = "file://";
  // A drive path ("C:/...") gets the third slash and keeps its colon.
  if (path.size() >= 2 && path[1] == ':' &&
      ((path[0] >= 'a' && path[0] <= 'z') || (path[0] >= 'A' && path[0] <= 'Z'))) {
    address += '/';
    address += path.substr(0, 2);
    path.remove_prefix(2);
  }
  for (char c : path) {
#ifdef _WIN32
    if (c == '\\') c = '/';  // a separator there, not a byte of a name
#endif
    const auto byte = static_cast<unsigned char>(c);
    const bool plain = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
                       (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' || byte == '_' ||
                       byte == '~' || byte == '/';
    if (plain) {
      address += c;
    } else {
      address += '%';
      address += hex[byte >> 4];
      address += hex[byte & 15];
    }
  }
  return address;
}

std::string FindSiteAddress(const SiteConfig& config, std::string_view programDir,
                            std::string_view tempDir, std::string_view page) {
  if (!config.explicitAddress.empty()) return std::string(config.explicitAddress);
  if (!config.pageFromProgram.empty()) {
    const fs::path installed = ExistingFile(PathOf(programDir) / PathOf(config.pageFromProgram));
    if (!installed.empty()) return FileAddress(installed.generic_string());
  }
  return WrittenPage(tempDir, page);
}

namespace {
std::string& SetAddress() {
  static std::string address;
  return address;
}
void ForgetSetAddress() { SetAddress().clear(); }
const bool registered = RegisterReset(&ForgetSetAddress);
}  // namespace

void SetSiteAddress(std::string address) { SetAddress() = std::move(address); }

std::string SiteAddress() {
  if (!SetAddress().empty()) return SetAddress();
#ifdef KVALON_WEB_PAGE
  return "";  // the page sets the address; there is no folder to find it in
#else
  Platform& platform = CurrentPlatform();
  return FindSiteAddress(BuiltSiteConfig(), platform.ExecutableDir(), platform.TempDir(),
                         FindResource("Site"));
#endif
}

std::string ShownSiteAddress(std::string_view address) {
  static constexpr std::string_view file = "file:";
  const bool onThisMachine =
      address.size() >= file.size() &&
      std::equal(file.begin(), file.end(), address.begin(), [](char want, char seen) {
        return want == (seen >= 'A' && seen <= 'Z' ? static_cast<char>(seen - 'A' + 'a') : seen);
      });
  if (!onThisMachine) return std::string(address);
  return std::string(Translated("страница программы (кнопка «Сталвер» в главном окне)"_cp));
}

std::string WithSiteAddress(std::string_view text, std::string_view address) {
  static constexpr std::string_view marker = "{site}";
  std::string out;
  size_t from = 0;
  for (size_t at = text.find(marker); at != std::string_view::npos; at = text.find(marker, from)) {
    out.append(text.substr(from, at - from));
    out.append(address);
    from = at + marker.size();
  }
  out.append(text.substr(from));
  return out;
}

}  // namespace kv
