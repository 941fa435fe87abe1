// Child copies of the test program on Windows: CreateProcessW on the
// program's own file, the environment inherited with the child's values
// added for the moment of the start.
#ifdef _WIN32
#include "support/ChildProcess.h"

#include <filesystem>

#include "runtime/Win32Text.h"

namespace kv::test {

namespace {

// GetModuleFileNameW returns the buffer's size when the path was cut, so a shorter length means
// the whole path fit; otherwise the buffer doubles and the call repeats. Example: a 300-character
// path gives 260 at first, then 300 in a buffer of 520.
std::wstring OwnFile() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length < path.size()) {
      path.resize(length);
      return path;
    }
    path.resize(path.size() * 2);
  }
}

std::wstring ChildName(const std::string& name) { return WideFromUtf8("KVALON_CHILD_" + name); }

// Takes an environment variable away until the end of the scope: a child
// that inherited the parent's GoogleTest shard would find its one role in
// another shard and run nothing.
class HiddenVariable {
 public:
  // The value is kept only when it fits in 64 wide characters with its terminator; the variable is
  // then removed, so a child started now inherits none.
  explicit HiddenVariable(const wchar_t* name) : name_(name) {
    wchar_t value[64];
    DWORD length = GetEnvironmentVariableW(name_, value, 64);
    if (length > 0 && length < 64) saved_.assign(value, length);
    had_ = length > 0 && length < 64;
    SetEnvironmentVariableW(name_, nullptr);
  }
  ~HiddenVariable() {
    if (had_) SetEnvironmentVariableW(name_, saved_.c_str());
  }
  HiddenVariable(const HiddenVariable&) = delete;
  HiddenVariable& operator=(const HiddenVariable&) = delete;

 private:
  const wchar_t* name_;
  std::wstring saved_;
  bool had_ = false;
};

}  // namespace

ChildProcess::ChildProcess(const std::string& role,
                           const std::vector<std::pair<std::string, std::string>>& values) {
  // The child inherits this environment when it is created, so the values are set only around the
  // start.
  for (const auto& [name, value] : values)
    SetEnvironmentVariableW(ChildName(name).c_str(), WideFromUtf8(value).c_str());
  const HiddenVariable shard(L"GTEST_SHARD_INDEX"), shards(L"GTEST_TOTAL_SHARDS");
  std::wstring command = L"\"" + OwnFile() + L"\" --gtest_filter=ChildRole.DISABLED_" +
                         WideFromUtf8(role) + L" --gtest_also_run_disabled_tests";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION info{};
  // No handles inherited: the child's report goes nowhere, the parent's
  // output stays its own.
  if (CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr,
                     nullptr, &startup, &info)) {
    // Only the process handle is kept; on failure process_ stays null, so started() is false and
    // Wait gives -1.
    CloseHandle(info.hThread);
    process_ = info.hProcess;
  }
  for (const auto& value : values) SetEnvironmentVariableW(ChildName(value.first).c_str(), nullptr);
}

ChildProcess::~ChildProcess() {
  Kill();
  if (process_ != nullptr) CloseHandle(process_);
}

bool ChildProcess::WaitForFile(const std::string& path, double seconds) const {
  std::filesystem::path file(WideFromUtf8(path));
  // Each round waits up to 5 ms on the child and counts 0.005 s, so 60 seconds is about 12000
  // rounds; a child that ends before the file appears gives false.
  for (double waited = 0; waited < seconds; waited += 0.005) {
    std::error_code error;
    if (std::filesystem::exists(file, error)) return true;
    if (process_ == nullptr || WaitForSingleObject(process_, 5) == WAIT_OBJECT_0) return false;
  }
  return false;
}

void ChildProcess::Kill() {
  // A child that never started or has already ended is left alone, and killed_ stays false so Wait
  // reports its own exit code.
  if (process_ == nullptr || WaitForSingleObject(process_, 0) == WAIT_OBJECT_0) return;
  TerminateProcess(process_, 255);
  // Waiting to the end means the child's file locks are gone when Kill returns.
  WaitForSingleObject(process_, INFINITE);
  killed_ = true;
}

int ChildProcess::Wait() {
  if (process_ == nullptr) return -1;
  WaitForSingleObject(process_, INFINITE);
  DWORD status = 0;
  // A killed child would report the 255 given to TerminateProcess; killed_ turns that into -1.
  if (killed_ || !GetExitCodeProcess(process_, &status)) return -1;
  return static_cast<int>(status);
}

void HoldLockRole() {
  HANDLE lock = CreateFileW(WideFilePath(ChildValue("LOCK")).c_str(), GENERIC_READ | GENERIC_WRITE,
                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (lock == INVALID_HANDLE_VALUE) ExitProcess(2);
  OVERLAPPED at{};
  // Offset 0 and a MAXDWORD length in both halves lock the whole range; without
  // LOCKFILE_FAIL_IMMEDIATELY the call waits until the lock is granted.
  if (!LockFileEx(lock, LOCKFILE_EXCLUSIVE_LOCK, 0, MAXDWORD, MAXDWORD, &at)) ExitProcess(3);
  // READY is made only once the lock is held, so a parent that sees it through WaitForFile knows
  // the lock is taken.
  HANDLE ready = CreateFileW(WideFilePath(ChildValue("READY")).c_str(), GENERIC_WRITE, 0, nullptr,
                             CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (ready == INVALID_HANDLE_VALUE) ExitProcess(4);
  CloseHandle(ready);
  Sleep(INFINITE);
}

std::string ChildValue(const char* name) {
  // 32768 fits the longest possible value and its terminator; a length of 0, or one that did not
  // fit, gives "".
  std::wstring value(32768, L'\0');
  DWORD length = GetEnvironmentVariableW(ChildName(name).c_str(), value.data(),
                                         static_cast<DWORD>(value.size()));
  if (length == 0 || length >= value.size()) return "";
  value.resize(length);
  return Utf8FromWide(value);
}

}  // namespace kv::test
#endif
