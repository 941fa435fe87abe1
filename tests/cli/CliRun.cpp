#include "cli/CliRun.h"

#include <cstdlib>

namespace kv::test {

namespace {

// Sets (or, with nullptr, removes) an environment variable that the runs
// inherit.
void SetVariable(const char* name, const char* value) {
#ifdef _WIN32
  _putenv_s(name, value != nullptr ? value : "");  // "" removes it
#else
  if (value != nullptr) setenv(name, value, 1);
  else unsetenv(name);
#endif
}

}  // namespace

LocaleScope::LocaleScope(const char* lcAll, const char* lcMessages, const char* lang,
                         const char* language) {
  Set("LC_ALL", lcAll);
  Set("LC_MESSAGES", lcMessages);
  Set("LANG", lang);
  Set("LANGUAGE", language);
}

LocaleScope::~LocaleScope() {
  for (const auto& [name, value] : saved_)
    SetVariable(name.c_str(), value ? value->c_str() : nullptr);
}

void LocaleScope::Set(const char* name, const char* value) {
  const char* old = std::getenv(name);
  saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
  SetVariable(name, value);
}

}  // namespace kv::test

#ifdef _WIN32
#include <windows.h>

#include <algorithm>
#include <filesystem>

#include "runtime/Win32Text.h"
#include "support/ScratchDir.h"

namespace kv::test {

namespace {

// The program's path as the build names it. A test cross-built on Linux
// and run under Wine gets the Linux path: Wine's drive Z: is the root.
std::string ProgramPath() {
  std::string path = KVALON_CLI_PATH;
  if (path.starts_with("/")) path = "Z:" + path;
  return path;
}

// One argument as the C runtime's reading of a command line gives it back:
// quoted, with the backslashes before a quote doubled.
std::wstring Quoted(const std::wstring& argument) {
  std::wstring out = L"\"";
  size_t backslashes = 0;
  for (wchar_t c : argument) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    out.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
    backslashes = 0;
    out += c;
  }
  out.append(backslashes * 2, L'\\');
  return out + L"\"";
}

// A file the child writes one stream to; inherited by it.
HANDLE StreamFile(const std::filesystem::path& path) {
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  return CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit, CREATE_ALWAYS,
                     FILE_ATTRIBUTE_NORMAL, nullptr);
}

// The stream's bytes with the CR of every CR LF dropped: the C runtime
// writes "\n" as CR LF on Windows.
std::string StreamText(const std::filesystem::path& path) {
  std::string text = ReadFileBytes(path);
  std::string out;
  for (size_t i = 0; i < text.size(); ++i)
    if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) out += text[i];
  return out;
}

}  // namespace

std::string CliDir() {
  std::string path = ProgramPath();
  return path.substr(0, path.rfind('/') + 1);
}

// Both streams go to files (no pipe can fill up), read once the program
// has ended.
CliResult RunCli(const std::vector<std::string>& arguments, const std::string& workDir) {
  CliResult result;
  ScratchDir streams("kvalon-cli-run");
  HANDLE out = StreamFile(streams.path() / "out");
  HANDLE err = StreamFile(streams.path() / "err");
  std::wstring command = Quoted(WideFromUtf8(ProgramPath()));
  for (const std::string& argument : arguments) command += L" " + Quoted(WideFromUtf8(argument));
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  startup.hStdOutput = out;
  startup.hStdError = err;
  std::wstring dir = WideFromUtf8(workDir);
  PROCESS_INFORMATION info{};
  bool started = CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr,
                                dir.empty() ? nullptr : dir.c_str(), &startup, &info);
  CloseHandle(out);
  CloseHandle(err);
  if (!started) return result;
  WaitForSingleObject(info.hProcess, INFINITE);
  DWORD status = 0;
  if (GetExitCodeProcess(info.hProcess, &status)) result.status = static_cast<int>(status);
  CloseHandle(info.hProcess);
  CloseHandle(info.hThread);
  result.out = StreamText(streams.path() / "out");
  result.err = StreamText(streams.path() / "err");
  return result;
}

}  // namespace kv::test

#else
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>

extern char** environ;

namespace kv::test {

namespace {

// Reads both pipes until both are closed, so neither child stream can
// fill up and stall the other.
void Drain(int outFd, int errFd, std::string& out, std::string& err) {
  std::array<pollfd, 2> fds{{{outFd, POLLIN, 0}, {errFd, POLLIN, 0}}};
  std::array<std::string*, 2> sinks{&out, &err};
  int open = 2;
  while (open > 0) {
    if (poll(fds.data(), fds.size(), -1) < 0) continue;
    for (size_t i = 0; i < fds.size(); ++i) {
      if (fds[i].fd < 0 || fds[i].revents == 0) continue;
      char buffer[4096];
      ssize_t got = read(fds[i].fd, buffer, sizeof buffer);
      if (got > 0) {
        sinks[i]->append(buffer, static_cast<size_t>(got));
        continue;
      }
      close(fds[i].fd);
      fds[i].fd = -1;
      --open;
    }
  }
}

}  // namespace

std::string CliDir() {
  std::string path = KVALON_CLI_PATH;
  return path.substr(0, path.rfind('/') + 1);
}

CliResult RunCli(const std::vector<std::string>& arguments, const std::string& workDir) {
  CliResult result;
  int outPipe[2], errPipe[2];
  if (pipe(outPipe) != 0 || pipe(errPipe) != 0) std::abort();
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, outPipe[1], 1);
  posix_spawn_file_actions_adddup2(&actions, errPipe[1], 2);
  for (int fd : {outPipe[0], outPipe[1], errPipe[0], errPipe[1]})
    posix_spawn_file_actions_addclose(&actions, fd);
  if (!workDir.empty()) posix_spawn_file_actions_addchdir_np(&actions, workDir.c_str());

  std::string program = KVALON_CLI_PATH;
  std::vector<char*> argv{program.data()};
  std::vector<std::string> copies(arguments);
  for (std::string& argument : copies) argv.push_back(argument.data());
  argv.push_back(nullptr);

  pid_t pid = 0;
  int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(outPipe[1]);
  close(errPipe[1]);
  if (spawned != 0) {
    close(outPipe[0]);
    close(errPipe[0]);
    return result;
  }
  Drain(outPipe[0], errPipe[0], result.out, result.err);
  int status = 0;
  pid_t waited = 0;
  do waited = waitpid(pid, &status, 0);
  while (waited < 0 && errno == EINTR);
  if (waited == pid && WIFEXITED(status)) result.status = WEXITSTATUS(status);
  return result;
}

}  // namespace kv::test
#endif
