// Another copy of the running test program, for tests that need a second
// process on Windows (where there is no fork): the child runs one test of
// the program, by convention a disabled one named ChildRole.DISABLED_<role>,
// and reads what it needs from the environment (ChildValue).
#pragma once
#ifdef _WIN32

#include <windows.h>

#include <string>
#include <utility>
#include <vector>

namespace kv::test {

class ChildProcess {
 public:
  // Starts this program with only the test `role` (ChildRole.DISABLED_<role>)
  // enabled and each of `values` as KVALON_CHILD_<name> in its environment.
  ChildProcess(const std::string& role,
               const std::vector<std::pair<std::string, std::string>>& values);
  ~ChildProcess();  // kills the child if it still runs
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  bool started() const { return process_ != nullptr; }
  // Waits (at most `seconds`) until `path` exists, the child's sign that it
  // is ready; false when it ended or the time ran out first.
  bool WaitForFile(const std::string& path, double seconds = 60) const;
  // Ends the child at once, as a kill would, and waits for it.
  void Kill();
  // Waits for the child to end; its exit status, or -1 when it was killed
  // or never started.
  int Wait();

 private:
  HANDLE process_ = nullptr;
  bool killed_ = false;
};

// KVALON_CHILD_<name> of this process's environment; "" when unset.
std::string ChildValue(const char* name);

// The part of another program that holds the lock of a settings file: takes
// the LockFileEx lock of the file LOCK, makes the file READY and waits to be
// killed. A test program plays it in its ChildRole.DISABLED_HoldLock.
void HoldLockRole();

}  // namespace kv::test

#endif
