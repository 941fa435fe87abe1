// Finding the maker's page: the explicit address, the installed page, or the
// source tree's page for a program run from its build tree.
#include "shell/SiteAddress.h"

#include <filesystem>
#include <system_error>

#include "runtime/Platform.h"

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

bool IsInside(const fs::path& dir, std::string_view tree) {
  if (tree.empty()) return false;
  std::error_code error;
  const fs::path root = fs::canonical(fs::path(tree), error);
  if (error) return false;
  const fs::path inner = fs::weakly_canonical(dir, error);
  if (error) return false;
  auto r = root.begin();
  auto i = inner.begin();
  for (; r != root.end(); ++r, ++i)
    if (i == inner.end() || *r != *i) return false;
  return true;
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

std::string FindSiteAddress(const SiteConfig& config, std::string_view programDir) {
  if (!config.explicitAddress.empty()) return std::string(config.explicitAddress);
  const fs::path dir(programDir);
  fs::path page;
  if (!config.pageFromProgram.empty()) page = ExistingFile(dir / fs::path(config.pageFromProgram));
  if (page.empty() && IsInside(dir, config.buildTree))
    page = ExistingFile(fs::path(config.sourcePage));
  return page.empty() ? std::string() : FileAddress(page.generic_string());
}

std::string SiteAddress() {
  return FindSiteAddress(BuiltSiteConfig(), CurrentPlatform().ExecutableDir());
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
