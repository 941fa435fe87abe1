// kvalon-cli with --settings FILE: the file is this run's "save.ft", read at
// start and written on every change in the program's own format; without
// the option no file is read or written.
#include <gtest/gtest.h>

#ifndef _WIN32
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "cli/CliRun.h"
#include "cli/SettingsReport.h"
#include "support/ChildProcess.h"
#include "support/ScratchDir.h"

namespace kv::test {
namespace {

// A file the program itself wrote after a value and a unit were entered on
// every screen (CR LF, the sections in the order they were first written).
constexpr std::string_view kProgramFile =
    "[savt]\r\nDATA=0\r\n[savedate]\r\nDATA=2\r\n"
    "[savt1]\r\nDATA=1\r\n[savedate1]\r\nDATA=100\r\n"
    "[savedate3]\r\nDATA=1\r\n[savt3]\r\nDATA=5\r\n"
    "[savt4]\r\nDATA=6\r\n[savedate4]\r\nDATA=2.5\r\n";

class CliSettings : public ::testing::Test {
 protected:

  // kvalon-cli --settings <file> arguments...
  CliResult Run(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), {"--settings", file_.string()});
    return RunCli(arguments);
  }

  ScratchDir dir_{"kvalon-cli"};
  fs::path file_ = dir_.path() / "save.ft";
};

TEST_F(CliSettings, ConvertWritesTheFileAsTheProgramDoes) {
  CliResult result = Run({"convert", "power", "2.5", "кВт"});
  ASSERT_EQ(result.status, 0) << result.err;
  // Start-up writes the pressure and temperature unit back (their restore
  // recomputes); the power screen then saves the unit, then the value.
  EXPECT_EQ(ReadFileBytes(file_),
            "[savt]\r\nDATA=0\r\n[savt1]\r\nDATA=0\r\n[savt4]\r\nDATA=6\r\n"
            "[savedate4]\r\nDATA=2.5\r\n");

  CliResult shown = Run({"show", "power"});
  ASSERT_EQ(shown.status, 0) << shown.err;
  EXPECT_EQ(shown.out, "value\t2.5\nunit\tкВт\n" + result.out);
}

TEST_F(CliSettings, ValueIsSavedAsTheFieldReadsIt) {
  ASSERT_EQ(Run({"convert", "temperature", "36.60", "градус Цельсия"}).status, 0);
  ASSERT_EQ(Run({"convert", "pressure", "1E3", "атм"}).status, 0);
  std::string text = ReadFileBytes(file_);
  EXPECT_NE(text.find("[savedate1]\r\nDATA=36.6\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find("[savedate]\r\nDATA=1000\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find("[savt]\r\nDATA=11\r\n"), std::string::npos) << text;

  CliResult shown = Run({"show", "temperature"});
  EXPECT_EQ(shown.out.substr(0, shown.out.find("°С")), "value\t36.6\nunit\tградус Цельсия\n");
}

TEST_F(CliSettings, RestoresEveryScreenFromTheProgramsFile) {
  WriteFileBytes(file_, kProgramFile);
  const struct {
    const char* screen;
    std::string out;
  } screens[] = {
      {"pressure", "value\t2\nunit\tбар\nмм.рт.ст.\t1500.128\nммВС\t20394.4\nмВС\t20.3944\n"
                   "кг/мм2\t0.0203944\nкг/см2\t2.03944\nатм\t1.973846\nбар\t2\nмбар\t2000\n"
                   "мкбар\t2000000\nПа\t200000\nкПа\t200\nМПа\t0.2\n"},
      {"temperature", "value\t100\nunit\tградус Фаренгейта\n°С\t37.78\nF\t100\nK\t310.94\n"
                      "Ранкина\t559.7\n°R\t30.22\n"},
      {"area", "value\t1\nunit\tгектар\nмм2\t10000000000\nсм2\t100000000\nм2\t10000\nкм2\t0.01\n"
               "а\t100\nга\t1\n"},
  };
  for (const auto& screen : screens) {
    CliResult result = Run({"show", screen.screen, "--factors=table"});
    EXPECT_EQ(result.out, screen.out) << screen.screen;
    EXPECT_EQ(result.err, "");
  }
  CliResult power = Run({"show", "power"});
  EXPECT_EQ(power.out.substr(0, power.out.find("кал/сек")), "value\t2.5\nunit\tкВт\n");
  // Restoring writes back what it read: the file is unchanged.
  EXPECT_EQ(ReadFileBytes(file_), kProgramFile);
}

TEST_F(CliSettings, ReadsAFileWithPlainLineFeeds) {
  WriteFileBytes(file_, "[savedate3]\nDATA=5\n[savt3]\nDATA=2\n");
  CliResult result = Run({"show", "area", "--json"});
  EXPECT_EQ(result.out.substr(0, result.out.find(", \"rows\"")),
            "{\"screen\": \"area\", \"value\": \"5\", \"unit\": \"квадратный метр\"");
}

// A unit position that is not one of the list's (a damaged file) reads as
// a missing one: the first unit, with the value computed, as the same file
// with the first unit shows it, and no message.
TEST_F(CliSettings, SavedUnitOutsideTheListIsTheFirstUnit) {
  const struct {
    const char* screen;
    std::string unitSection, valueSection, pastTheEnd;
  } screens[] = {
      {"pressure", "savt", "savedate", "12"},
      {"temperature", "savt1", "savedate1", "5"},
      {"area", "savt3", "savedate3", "6"},
      {"power", "savt4", "savedate4", "12"},
  };
  for (const auto& screen : screens) {
    auto file = [&](const std::string& unit) {
      return "[" + screen.unitSection + "]\r\nDATA=" + unit + "\r\n[" + screen.valueSection +
             "]\r\nDATA=2\r\n";
    };
    WriteFileBytes(file_, file("0"));
    const CliResult first = Run({"show", screen.screen, "--json"});
    ASSERT_EQ(first.status, 0) << first.err;
    ASSERT_NE(first.out.find("\"value\": \"2\""), std::string::npos) << first.out;
    for (const std::string& unit : {screen.pastTheEnd, std::string("99"), std::string("-1")}) {
      SCOPED_TRACE(std::string(screen.screen) + " DATA=" + unit);
      WriteFileBytes(file_, file(unit));
      CliResult result = Run({"show", screen.screen, "--json"});
      EXPECT_EQ(result.status, 0);
      EXPECT_EQ(result.err, "");
      EXPECT_EQ(result.out, first.out);
      // show only reads: the file stays as it was.
      EXPECT_EQ(ReadFileBytes(file_), file(unit));
    }
  }
  // A run that writes mends the file: the unit shown is the unit saved.
  WriteFileBytes(file_, "[savt1]\r\nDATA=7\r\n");
  CliResult result = Run({"convert", "temperature", "100", "degF"});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.out, RunCli({"convert", "temperature", "100", "degF"}).out);
  EXPECT_NE(ReadFileBytes(file_).find("[savt1]\r\nDATA=1\r\n"), std::string::npos);
}

// A file saved by an editor that puts a UTF-8 byte-order mark first: the
// mark is no part of the first section's name, and stays where it is.
TEST_F(CliSettings, ByteOrderMarkIsSkipped) {
  const std::string bom = "\xEF\xBB\xBF";
  WriteFileBytes(file_, bom + "[savt1]\r\nDATA=1\r\n[savedate1]\r\nDATA=100\r\n");
  CliResult shown = Run({"show", "temperature"});
  EXPECT_EQ(shown.status, 0) << shown.err;
  EXPECT_EQ(shown.out.substr(0, shown.out.find("°С")), "value\t100\nunit\tградус Фаренгейта\n");

  ASSERT_EQ(Run({"convert", "temperature", "5", "degC"}).status, 0);
  EXPECT_EQ(ReadFileBytes(file_), bom + "[savt1]\r\nDATA=0\r\n[savedate1]\r\nDATA=5\r\n"
                                  "[savt]\r\nDATA=0\r\n");
}

// show only reads: what a restore would write back (the unit sections a
// file lacks) is not written, and no lock file is made.
TEST_F(CliSettings, ShowOnlyReads) {
  const std::string partial = "[savedate3]\r\nDATA=5\r\n[savt3]\r\nDATA=2\r\n";
  for (const char* screen : {"pressure", "temperature", "area", "power"}) {
    SCOPED_TRACE(screen);
    WriteFileBytes(file_, partial);
    CliResult result = Run({"show", screen});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(ReadFileBytes(file_), partial);
    EXPECT_FALSE(fs::exists(file_.string() + ".lock"));
  }
  // A file that cannot be written is shown all the same.
  const fs::path readOnly = dir_.path() / "read-only";
  fs::create_directory(readOnly);
  const fs::path file = readOnly / "save.ft";
  WriteFileBytes(file, partial);
  fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  fs::permissions(readOnly, fs::perms::owner_read | fs::perms::owner_exec);
  CliResult result = RunCli({"show", "area", "--settings", file.string()});
  fs::permissions(readOnly, fs::perms::owner_all);
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.out.substr(0, result.out.find("мм2")), "value\t5\nunit\tквадратный метр\n");
  EXPECT_EQ(ReadFileBytes(file), partial);
#ifndef _WIN32
  // Even for root, who may write a file without write permission.
  CliResult proc = RunCli({"show", "area", "--settings", "/proc/version"});
  EXPECT_EQ(proc.status, 0) << proc.err;
#endif
}

TEST_F(CliSettings, FailedCommandsLeaveTheFileAlone) {
  WriteFileBytes(file_, kProgramFile);
  const std::vector<std::string> failing[] = {
      {"convert", "pressure", "abc", "бар"},    // refused value
      {"convert", "pressure", "1e", "бар"},     // unfinished value
      {"convert", "pressure", "2", "furlong"},  // unknown unit
      {"convert", "nowhere", "2", "0"},         // unknown screen
      {"calc", "1", "%"},                       // unknown key
  };
  for (const std::vector<std::string>& arguments : failing) {
    CliResult result = Run(arguments);
    EXPECT_NE(result.status, 0) << arguments[2];
    EXPECT_EQ(result.out, "") << arguments[2];
    EXPECT_EQ(ReadFileBytes(file_), kProgramFile) << arguments[2];
  }
}

TEST_F(CliSettings, UnitsReadsNoFile) {
  CliResult result = Run({"units", "power"});
  EXPECT_EQ(result.status, 0);
  EXPECT_FALSE(fs::exists(file_));
}

// A file the run cannot write: the reason on stderr in the tool's language,
// status 4, the file and its directory as they were. A held lock holds the
// run up about two seconds, not more.
// Every shape of the store's report, as the tool says it in English; the
// file's own name may hold ": " and the words that follow it.
TEST(SettingsReport, EveryShapeInEnglish) {
  const struct {
    const char* report;
    const char* english;
  } cases[] = {
      {"Последние изменения не сохранены в /d/save.ft: это не обычный файл",
       "The last changes were not saved to /d/save.ft: it is not a regular file"},
      {"Не удалось сохранить настройки в /d/save.ft: мешает файл /d/save.ft.lock: нет прав на запись",
       "Could not save the settings to /d/save.ft: /d/save.ft.lock is in the way: "
       "no permission to write"},
      {"Не удалось сохранить настройки в /d/save.ft: нет прав на запись в папку /d",
       "Could not save the settings to /d/save.ft: no permission to write in the folder /d"},
      {"Не удалось сохранить настройки в /d/save.ft: папка /d на диске только для чтения",
       "Could not save the settings to /d/save.ft: the folder /d is on a read-only disk"},
      {"Не удалось сохранить настройки в /d/save.ft: нет папки /d",
       "Could not save the settings to /d/save.ft: there is no folder /d"},
      {"Не удалось сохранить настройки в /d/save.ft: нет папки /d, и создать её не удаётся: "
       "нет прав на запись",
       "Could not save the settings to /d/save.ft: there is no folder /d, and it cannot be "
       "made: no permission to write"},
      {"Не удалось сохранить настройки в /a: b/save.ft: ошибка системы 5",
       "Could not save the settings to /a: b/save.ft: system error 5"},
      {"Не удалось сохранить настройки в /d/save.ft: что-то ещё",
       "Не удалось сохранить настройки в /d/save.ft: что-то ещё"},
  };
  LocaleScope locale("C", nullptr, nullptr);
  for (const auto& c : cases) EXPECT_EQ(cli::SettingsReportText(c.report), c.english);
  LocaleScope russian("ru_RU.UTF-8", nullptr, nullptr);
  EXPECT_EQ(cli::SettingsReportText(cases[2].report), cases[2].report);
}

TEST_F(CliSettings, UnwritableFileEndsWithStatus4) {
  const struct {
    const char* name;
    std::function<void(const fs::path& file)> make;
    const char* lang;
    std::string lead;
    const char* reason;
  } cases[] = {
      {"lock held by another program",
       [](const fs::path& file) { WriteFileBytes(file, kProgramFile); }, "C",
       "The last changes were not saved to ", "another program holds the file"},
#ifndef _WIN32  // Wine makes no symbolic links
      {"symbolic link",
       [](const fs::path& file) {
         WriteFileBytes(file.parent_path() / "target", kProgramFile);
         fs::create_symlink(file.parent_path() / "target", file);
       },
       "en_US.UTF-8", "The last changes were not saved to ", "it is a symbolic link"},
#endif
      {"directory", [](const fs::path& file) { fs::create_directory(file); }, "C",
       "The last changes were not saved to ", "it is not a regular file"},
      {"directory, in Russian", [](const fs::path& file) { fs::create_directory(file); },
       "ru_RU.UTF-8", "Последние изменения не сохранены в ", "это не обычный файл"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LocaleScope locale(nullptr, nullptr, c.lang);
    fs::remove_all(dir_.path());
    fs::create_directory(dir_.path());
    c.make(file_);
#ifdef _WIN32
    std::optional<ChildProcess> holder;
    if (std::string_view(c.name).starts_with("lock")) {
      std::string ready = (dir_.path().parent_path() / (dir_.path().filename().string() + ".ready")).string();
      holder.emplace("HoldLock", std::vector<std::pair<std::string, std::string>>{
                                     {"LOCK", file_.string() + ".lock"}, {"READY", ready}});
      ASSERT_TRUE(holder->WaitForFile(ready));
      fs::remove(ready);
    }
#else
    pid_t holder = -1;
    if (std::string_view(c.name).starts_with("lock")) {
      int fd = open((file_.string() + ".lock").c_str(), O_RDWR | O_CREAT, 0666);
      ASSERT_EQ(flock(fd, LOCK_EX), 0);
      holder = fork();  // holds the lock it inherits until killed
      if (holder == 0) {
        for (;;) pause();
      }
      close(fd);
    }
#endif
    std::vector<std::string> before = DirNames(dir_.path());
    auto started = std::chrono::steady_clock::now();
    CliResult result = Run({"convert", "power", "3.5", "кВт"});
    double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
#ifdef _WIN32
    if (holder) holder->Kill();
#else
    if (holder > 0) {
      kill(holder, SIGKILL);
      waitpid(holder, nullptr, 0);
    }
#endif
    EXPECT_EQ(result.status, 4);
    EXPECT_EQ(result.err, c.lead + file_.string() + ": " + c.reason + "\n")
        << "told once, as the loss at the end of the run";
    EXPECT_NE(result.out, "") << "the results are still printed";
    EXPECT_LT(seconds, 5.0) << "a hang, not a bounded wait";
    EXPECT_EQ(DirNames(dir_.path()), before);
    if (fs::is_regular_file(file_)) {
      EXPECT_EQ(ReadFileBytes(file_), kProgramFile);
    }
    if (fs::exists(dir_ / "target")) {
      EXPECT_EQ(ReadFileBytes(dir_ / "target"), kProgramFile);
    }
  }
}

// The file is read once; writes come on top. strace counts the opens.
TEST_F(CliSettings, ConvertOpensTheFileAtMostThreeTimes) {
#ifdef _WIN32
  GTEST_SKIP() << "counts the opens with strace";
#endif
  if (std::system("strace -V >/dev/null 2>&1") != 0) GTEST_SKIP() << "strace is missing";
  WriteFileBytes(file_, kProgramFile);
  fs::path log = dir_.path() / "trace";
  // LeakSanitizer cannot run under ptrace.
  std::string command = "ASAN_OPTIONS=detect_leaks=0 strace -f -qq -e trace=open,openat -o '" +
                        log.string() + "' '" +
                        KVALON_CLI_PATH + "' --settings '" + file_.string() +
                        "' convert pressure 3 бар >/dev/null 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0);
  std::string trace = ReadFileBytes(log);
  int opens = 0;
  for (size_t at = trace.find(file_.string() + "\""); at != std::string::npos;
       at = trace.find(file_.string() + "\"", at + 1))
    ++opens;
  EXPECT_GE(opens, 2) << trace;
  EXPECT_LE(opens, 3) << trace;
  EXPECT_NE(ReadFileBytes(file_).find("[savedate]\r\nDATA=3\r\n"), std::string::npos);
}

#ifdef _WIN32
// Another program holding the settings file's lock (UnwritableFileEndsWithStatus4).
TEST(ChildRole, DISABLED_HoldLock) { HoldLockRole(); }
#endif

TEST(CliWithoutSettings, ReadsAndWritesNoFile) {
  ScratchDir scratch("kvalon-cli");
  const fs::path& cwd = scratch.path();
  fs::path besideProgram = fs::path(CliDir()) / "save.ft";
  bool existed = fs::exists(besideProgram);
  std::string before = existed ? ReadFileBytes(besideProgram) : "";

  for (const std::vector<std::string>& arguments : std::vector<std::vector<std::string>>{
           {"convert", "pressure", "2", "бар"}, {"show", "area"}, {"calc", "1", "+", "2", "="}}) {
    CliResult result = RunCli(arguments, cwd.string());
    EXPECT_EQ(result.status, 0) << arguments[0] << ": " << result.err;
  }
  EXPECT_TRUE(DirNames(cwd).empty());
  EXPECT_EQ(fs::exists(besideProgram), existed);
  if (existed) {
    EXPECT_EQ(ReadFileBytes(besideProgram), before);
  }
  // And nothing is restored: a fresh run shows the first start.
  std::string shown = RunCli({"show", "pressure"}, cwd.string()).out;
  EXPECT_EQ(shown.substr(0, shown.find("мм.рт.ст.")), "value\t\nunit\tбар\n");
}

}  // namespace
}  // namespace kv::test
