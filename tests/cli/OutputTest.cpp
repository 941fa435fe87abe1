// kvalon-cli whose output cannot be written: a full disk, a closed stream,
// a pipe nobody reads. The run says so on stderr and ends with a failure;
// a closed pipe ends it quietly, as it ends other tools.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#ifndef _WIN32
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "support/ScratchDir.h"

extern char** environ;
#endif

namespace kv::test {
namespace {

#ifndef _WIN32

// Where the run's stdout goes.
enum class StdoutKind { FullDisk, Closed, PipeNobodyReads };

struct OutputCase {
  const char* name;
  std::vector<std::string> arguments;
  StdoutKind stdoutKind;
  bool pipeSignalIgnored;  // SIGPIPE ignored, as a parent may leave it
  const char* lang;        // LANG of the run (LC_ALL and LC_MESSAGES unset)
  int status;              // exit status; -SIGPIPE: ended by that signal
  std::string err;
};

void PrintTo(const OutputCase& c, std::ostream* os) { *os << c.name; }

const std::string kFull = "kvalon-cli: could not write to standard output: no space left on "
                          "the device\n";

const OutputCase kCases[] = {
    {"ConvertToAFullDisk", {"convert", "2", "bar", "mmHg"}, StdoutKind::FullDisk, false, "C", 5,
     kFull},
    {"ConvertRowsToAFullDisk", {"convert", "pressure", "2", "bar", "--json"},
     StdoutKind::FullDisk, false, "C", 5, kFull},
    {"HelpToAFullDisk", {"--help"}, StdoutKind::FullDisk, false, "C.UTF-8", 5, kFull},
    {"UnitsToAFullDiskInRussian", {"units"}, StdoutKind::FullDisk, false, "ru_RU.UTF-8", 5,
     "kvalon-cli: не удалось записать в стандартный вывод: на устройстве нет места\n"},
    {"ShowToAClosedStdout", {"show", "area"}, StdoutKind::Closed, false, "C", 5,
     "kvalon-cli: could not write to standard output: it is closed\n"},
    // A usage error keeps its own status; its message was written.
    {"UsageErrorKeepsItsStatus", {"convert", "x", "bar"}, StdoutKind::FullDisk, false, "C", 3,
     "kvalon-cli: VALUE \"x\" is not a number\n"},
    {"CalcFailureKeepsItsStatus", {"calc", "1", "/", "0", "="}, StdoutKind::FullDisk, false, "C",
     1, "Ошибка вычисления в элементе MathParser\nОбнаружена в позиции 5\n" + kFull},
    {"ClosedPipeEndsBySignal", {"units"}, StdoutKind::PipeNobodyReads, false, "C", -SIGPIPE, ""},
    {"ClosedPipeEndsQuietly", {"units"}, StdoutKind::PipeNobodyReads, true, "C", 5, ""},
};

// The environment of the run: this one's, with LANG set and the other
// locale variables (LANGUAGE too) left out.
std::vector<std::string> Environment(const char* lang) {
  std::vector<std::string> out;
  for (char** variable = environ; *variable != nullptr; ++variable) {
    std::string_view entry(*variable);
    if (entry.starts_with("LC_ALL=") || entry.starts_with("LC_MESSAGES=") ||
        entry.starts_with("LANG=") || entry.starts_with("LANGUAGE="))
      continue;
    out.emplace_back(entry);
  }
  out.push_back(std::string("LANG=") + lang);
  return out;
}

std::vector<char*> Pointers(std::vector<std::string>& texts) {
  std::vector<char*> out;
  for (std::string& text : texts) out.push_back(text.data());
  out.push_back(nullptr);
  return out;
}

struct Ended {
  int status = 0;  // exit status, or minus the signal that ended it
  std::string err;
};

Ended RunWith(const OutputCase& c) {
  ScratchDir dir("kvalon-cli-output");
  const std::string errFile = dir.path() / "err";
  int pipeEnds[2] = {-1, -1};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  switch (c.stdoutKind) {
    case StdoutKind::FullDisk:
      posix_spawn_file_actions_addopen(&actions, 1, "/dev/full", O_WRONLY, 0);
      break;
    case StdoutKind::Closed: posix_spawn_file_actions_addclose(&actions, 1); break;
    case StdoutKind::PipeNobodyReads:
      EXPECT_EQ(pipe(pipeEnds), 0);
      close(pipeEnds[0]);  // nobody will read
      posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 1);
      posix_spawn_file_actions_addclose(&actions, pipeEnds[1]);
      break;
  }
  posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0600);
  // The run's SIGPIPE: ignored, or the default whatever this process has.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t pipeSignal;
  sigemptyset(&pipeSignal);
  sigaddset(&pipeSignal, SIGPIPE);
  struct sigaction before = {};
  if (c.pipeSignalIgnored) {
    struct sigaction ignore = {};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGPIPE, &ignore, &before);  // an ignored signal stays so in the child
  } else {
    posix_spawnattr_setsigdefault(&attributes, &pipeSignal);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
  }

  std::string program = KVALON_CLI_PATH;
  std::vector<std::string> argv{program};
  argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
  std::vector<std::string> environment = Environment(c.lang);
  std::vector<char*> argvPointers = Pointers(argv);
  std::vector<char*> environmentPointers = Pointers(environment);
  pid_t pid = 0;
  int spawned = posix_spawn(&pid, program.c_str(), &actions, &attributes, argvPointers.data(),
                            environmentPointers.data());
  if (c.pipeSignalIgnored) sigaction(SIGPIPE, &before, nullptr);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  if (pipeEnds[1] >= 0) close(pipeEnds[1]);
  Ended ended;
  EXPECT_EQ(spawned, 0) << std::strerror(spawned);
  if (spawned != 0) return ended;
  int status = 0;
  pid_t waited = 0;
  do waited = waitpid(pid, &status, 0);
  while (waited < 0 && errno == EINTR);
  ended.status = WIFSIGNALED(status) ? -WTERMSIG(status) : WEXITSTATUS(status);
  ended.err = ReadFileBytes(errFile);
  return ended;
}

class CliOutput : public ::testing::TestWithParam<OutputCase> {};

TEST_P(CliOutput, AFailedWriteIsAFailure) {
  const OutputCase& c = GetParam();
  Ended ended = RunWith(c);
  EXPECT_EQ(ended.status, c.status);
  EXPECT_EQ(ended.err, c.err);
}

INSTANTIATE_TEST_SUITE_P(Runs, CliOutput, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

#endif  // a full device and SIGPIPE are POSIX's

}  // namespace
}  // namespace kv::test
