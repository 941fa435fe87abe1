// What the browser's page asks of the settings: the stored bytes, a loaded
// file checked and put in place of the stored one, and the keys another
// tab's stale write lost written again.
#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "runtime/Cp1251.h"
#include "settings/IniText.h"
#include "settings/SettingsStore.h"
#include "settings/WebSettings.h"
#include "support/ScratchDir.h"
#include "support/SettingsTest.h"

namespace kv {
namespace {

namespace fs = std::filesystem;
using test::ReadFileBytes;
using test::WriteFileBytes;

class WebSettingsTest : public test::SettingsTest {
 protected:
  // Both ways of writing: on the saving thread, and behind it.
  void ForEachWay(const std::function<void()>& body) {
    for (bool behind : {false, true}) {
      SCOPED_TRACE(behind ? "written behind" : "written at once");
      ResetSettingsStore();
      SetSettingsWriteBehind(behind);
      body();
      ResetSettingsStore();
    }
  }
};

// "[savedate]" with DATA=9, padded with a comment to `size` bytes.
std::string FileOfSize(size_t size) {
  std::string text = "[savedate]\r\nDATA=9\r\n;";
  text.resize(size, 'x');
  return text;
}

// Another writer's replacement of the file, as every writer of the
// settings makes one: a new file renamed over it, so that it is told from
// the old one however coarse the clock of the file system.
void ReplaceFileBytes(const std::string& path, std::string_view bytes) {
  WriteFileBytes(path + ".other", bytes);
  fs::rename(path + ".other", path);
}

bool Mentions(const std::string& reason, std::string_view utf8) {
  return Cp1251ToUtf8(reason).find(utf8) != std::string::npos;
}

// Every file the reader takes for settings replaces the stored one byte for
// byte, and the next load reads it; anything else is refused with the
// line at fault and leaves the stored file as it was, or missing.
TEST_F(WebSettingsTest, LoadedFileIsCheckedThenReplacesTheStoredOne) {
  const std::string cyrillic(";  Давление\r\n[savedate]\r\nDATA=36,6"_cp);
  const std::string notALine = " не раздел, не ключ и не комментарий.";
  const std::string control = " управляющий символ с кодом ";
  const struct {
    const char* name;
    std::string bytes;
    std::string reason;  // UTF-8, after "Файл не похож на save.ft: "; "": valid
    const char* value;   // of savedate's DATA once loaded
  } cases[] = {
      {"the desktop's file", "[savedate]\r\nDATA=2\r\n[savt]\r\nDATA=0\r\n", "", "2"},
      {"LF ends, comments, blanks and tabs",
       "; by hand\n\n[savt]\n\tDATA = 3 \n[savedate]\nDATA=1e-5\n", "", "1e-5"},
      {"Cyrillic, no ending on the last line", cyrillic, "", "36,6"},
      {"a section without keys", "[savedate]\r\n", "", ""},
      {"1 MiB exactly", FileOfSize(size_t{1} << 20), "", "9"},
      {"empty", "", "в нём нет ни одного раздела.", nullptr},
      {"keys and comments only", "; mine\r\nDATA=1\r\n", "в нём нет ни одного раздела.", nullptr},
      {"plain text", "hello\r\n", "строка 1" + notALine, nullptr},
      {"a stray line", "[savedate]\r\nDATA=1\r\nstray\r\n", "строка 3" + notALine, nullptr},
      {"an unclosed header", "[savedate]\r\nDATA=1\r\n[savt\r\nDATA=2\r\n", "строка 3" + notALine,
       nullptr},
      {"a UTF-8 byte order mark", "\xEF\xBB\xBF[savedate]\r\nDATA=1\r\n", "", "1"},
      // Taken as it is: the screens read a unit outside their list as the first.
      {"a unit outside the list", "[savt1]\r\nDATA=5\r\n[savedate]\r\nDATA=2\r\n", "", "2"},
      {"a NUL byte", std::string("[savedate]\r\nDA\0TA=1\r\n", 21), "в строке 2" + control + "0.",
       nullptr},
      {"an escape", "[savedate]\r\nDATA=\x1b[1m\r\n", "в строке 2" + control + "27.", nullptr},
      {"a delete", "[savedate]\x7f\r\n", "в строке 1" + control + "127.", nullptr},
      {"a picture", "\x89PNG\r\n\x1a\n", "строка 1" + notALine, nullptr},
      {"over 1 MiB", FileOfSize((size_t{1} << 20) + 1), "он больше 1 МБ.", nullptr},
  };
  const std::optional<std::string> stored[] = {std::nullopt, "[savedate]\r\nDATA=old\r\n"};
  for (const auto& c : cases) {
    for (const std::optional<std::string>& old : stored) {
      SCOPED_TRACE(std::string(c.name) + (old ? ", over a stored file" : ", nothing stored"));
      ForEachWay([&] {
        fs::remove(SaveFt());
        if (old) WriteFileBytes(SaveFt(), *old);
        EXPECT_EQ(LoadIniString("save.ft", "savedate", "DATA"), old ? "old" : "");
        std::string reason = ReplaceStoredSettings("save.ft", c.bytes);
        if (c.reason.empty()) {
          EXPECT_EQ(reason, "");
          EXPECT_EQ(ReadFileBytes(SaveFt()), c.bytes);
          EXPECT_EQ(LoadIniString("save.ft", "savedate", "DATA"), c.value);
        } else {
          EXPECT_EQ(Cp1251ToUtf8(reason), std::string("Файл не похож на save.ft: ") + c.reason)
              << Cp1251ToUtf8(reason);
          EXPECT_EQ(fs::exists(SaveFt()), old.has_value());
          EXPECT_EQ(ReadFileBytes(SaveFt()), old.value_or(""));
          EXPECT_EQ(LoadIniString("save.ft", "savedate", "DATA"), old ? "old" : "");
        }
      });
    }
  }
}

// A valid file that cannot be stored is refused with the fault, and a
// change of the user's waiting to be written goes with the replaced file.
TEST_F(WebSettingsTest, ReplacementTellsAFaultAndDropsWhatWasPending) {
  fs::create_directory(SaveFt());
  std::string reason = ReplaceStoredSettings("save.ft", "[savt]\r\nDATA=1\r\n");
  EXPECT_TRUE(Mentions(reason, "Не удалось сохранить настройки в ")) << Cp1251ToUtf8(reason);
  EXPECT_TRUE(Mentions(reason, "это не обычный файл")) << Cp1251ToUtf8(reason);
  fs::remove(SaveFt());

  SetSettingsWriteBehind(true);
  fs::create_directory(SaveFt() + ".lock");  // every write fails until it goes
  SaveIniValue("save.ft", "savt", "DATA", "7");
  EXPECT_FALSE(WaitForSettingsWrites());
  fs::remove(SaveFt() + ".lock");
  EXPECT_EQ(ReplaceStoredSettings("save.ft", "[savt]\r\nDATA=1\r\n"), "");
  EXPECT_TRUE(FinishSettingsWrites());
  EXPECT_EQ(ReadFileBytes(SaveFt()), "[savt]\r\nDATA=1\r\n");
}

// The bytes to download are the file's, with every save made so far, also
// those that could not be written yet (then they are the only copy).
TEST_F(WebSettingsTest, ShownBytesHoldEverySave) {
  ForEachWay([&] {
    fs::remove(SaveFt());
    EXPECT_EQ(ShownSettingsBytes("save.ft"), "");
    WriteFileBytes(SaveFt(), "; mine\n[savt]\nDATA=1\n");
    SaveIniValue("save.ft", "savedate", "DATA", "2");
    EXPECT_EQ(ShownSettingsBytes("save.ft"), "; mine\n[savt]\nDATA=1\n[savedate]\r\nDATA=2\r\n");

    fs::remove(SaveFt() + ".lock");
    fs::create_directory(SaveFt() + ".lock");  // every write fails until it goes
    SaveIniValue("save.ft", "savt", "DATA", "3");
    SaveIniValue("save.ft", "savedate4", "DATA", "4");
    EXPECT_FALSE(WaitForSettingsWrites());
    const std::string shown = "; mine\n[savt]\nDATA=3\n[savedate]\r\nDATA=2\r\n[savedate4]\r\nDATA=4\r\n";
    EXPECT_EQ(ShownSettingsBytes("save.ft"), shown) << "with what is not stored yet";
    EXPECT_EQ(ReadFileBytes(SaveFt()), "; mine\n[savt]\nDATA=1\n[savedate]\r\nDATA=2\r\n");
    fs::remove(SaveFt() + ".lock");
    EXPECT_TRUE(FinishSettingsWrites());
    EXPECT_EQ(ReadFileBytes(SaveFt()), shown) << "the same bytes, once written";
  });
}

// Without the writer's thread (as on the page), a failed write is tried
// again when RetrySettingsWrites is called after the writer's pause, and
// not before.
TEST_F(WebSettingsTest, RetryWritesWhatIsDue) {
  fs::create_directory(SaveFt() + ".lock");
  SaveIniValue("save.ft", "savedate", "DATA", "8");
  ASSERT_EQ(platform.notSaved.size(), 1u);
  fs::remove(SaveFt() + ".lock");
  EXPECT_FALSE(RetrySettingsWrites()) << "the pause is not over";
  EXPECT_FALSE(fs::exists(SaveFt()));
  std::this_thread::sleep_for(std::chrono::milliseconds(600));
  EXPECT_TRUE(RetrySettingsWrites());
  EXPECT_EQ(ReadFileBytes(SaveFt()), "[savedate]\r\nDATA=8\r\n");
  EXPECT_EQ(platform.savedAgain, 1) << "the front end hears it is saved";
  EXPECT_EQ(platform.notSaved.size(), 1u);
}

// Written later (as on the page, after the frame that shows a change): a
// save only asks for the write, loads and the bytes to download have it at
// once, and RetrySettingsWrites writes every change made meanwhile, or
// tells the failure then; without `later` saves are written at once again.
int writesAskedFor = 0;
void AskForWrite() { ++writesAskedFor; }

TEST_F(WebSettingsTest, WrittenLaterWhenTheFrontEndAsks) {
  writesAskedFor = 0;
  SetSettingsWriteLater(&AskForWrite);
  fs::create_directory(SaveFt() + ".lock");  // every write fails until it goes
  EXPECT_TRUE(SaveIniValue("save.ft", "savedate", "DATA", "1"));
  EXPECT_EQ(writesAskedFor, 1);
  EXPECT_TRUE(platform.notSaved.empty()) << "nothing tried yet";
  EXPECT_EQ(LoadIniString("save.ft", "savedate", "DATA"), "1");
  EXPECT_FALSE(RetrySettingsWrites());
  EXPECT_EQ(platform.notSaved.size(), 1u) << "told when the write failed";
  EXPECT_FALSE(fs::exists(SaveFt()));

  fs::remove(SaveFt() + ".lock");
  std::this_thread::sleep_for(std::chrono::milliseconds(600));  // the writer's pause
  EXPECT_TRUE(SaveIniValue("save.ft", "savt", "DATA", "2"));
  EXPECT_EQ(writesAskedFor, 2);
  EXPECT_FALSE(fs::exists(SaveFt())) << "nothing written yet";
  EXPECT_EQ(ShownSettingsBytes("save.ft"), "[savedate]\r\nDATA=1\r\n[savt]\r\nDATA=2\r\n");
  EXPECT_TRUE(RetrySettingsWrites());
  EXPECT_EQ(ReadFileBytes(SaveFt()), "[savedate]\r\nDATA=1\r\n[savt]\r\nDATA=2\r\n");
  EXPECT_EQ(platform.savedAgain, 1);

  SetSettingsWriteLater(nullptr);
  EXPECT_TRUE(SaveIniValue("save.ft", "savt", "DATA", "4"));
  EXPECT_EQ(writesAskedFor, 2);
  EXPECT_EQ(ReadFileBytes(SaveFt()), "[savedate]\r\nDATA=1\r\n[savt]\r\nDATA=4\r\n")
      << "written at once";
}

// Another tab wrote the file from a copy older than this process's last
// write: the keys of that write that went back to their old value are
// written again; any other value there was meant, and stays.
TEST_F(WebSettingsTest, KeysLostToAStaleWriteAreWrittenAgain) {
  const char* start = "[savedate]\r\nDATA=1\r\n[savt]\r\nDATA=0\r\n";
  const struct {
    const char* name;
    std::vector<std::pair<const char*, const char*>> saves;  // section, value
    const char* before;  // the text the other tab replaced; nullptr: as this process left it
    const char* after;   // the other tab's text
    const char* result;
  } cases[] = {
      {"a changed value lost", {{"savedate", "5"}}, nullptr,
       "[savedate]\r\nDATA=1\r\n[savt]\r\nDATA=3\r\n",
       "[savedate]\r\nDATA=5\r\n[savt]\r\nDATA=3\r\n"},
      {"a new key lost", {{"new", "x"}}, nullptr, start,
       "[savedate]\r\nDATA=1\r\n[savt]\r\nDATA=0\r\n[new]\r\nDATA=x\r\n"},
      {"a value the other tab chose", {{"savedate", "5"}}, nullptr,
       "[savedate]\r\nDATA=7\r\n[savt]\r\nDATA=0\r\n",
       "[savedate]\r\nDATA=7\r\n[savt]\r\nDATA=0\r\n"},
      {"a key the other tab removed", {{"savedate", "5"}}, nullptr, "[savt]\r\nDATA=0\r\n",
       "[savt]\r\nDATA=0\r\n"},
      {"a value changed since by a third", {{"savedate", "5"}},
       "[savedate]\r\nDATA=9\r\n[savt]\r\nDATA=0\r\n", start, start},
      {"only the last write counts", {{"savedate", "5"}, {"savt", "2"}}, nullptr, start,
       "[savedate]\r\nDATA=1\r\n[savt]\r\nDATA=2\r\n"},
      {"a save that changed nothing", {{"savedate", "1"}}, nullptr, "[savt]\r\nDATA=0\r\n",
       "[savt]\r\nDATA=0\r\n"},
      {"nothing saved", {}, nullptr, "[savt]\r\nDATA=4\r\n", "[savt]\r\nDATA=4\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ForEachWay([&] {
      WriteFileBytes(SaveFt(), start);
      EXPECT_EQ(LoadIniString("save.ft", "savedate", "DATA"), "1");
      for (const auto& [section, value] : c.saves) {  // one write each
        SaveIniValue("save.ft", section, "DATA", value);
        EXPECT_TRUE(WaitForSettingsWrites());
      }
      std::string before = c.before ? c.before : ReadFileBytes(SaveFt());
      ReplaceFileBytes(SaveFt(), c.after);
      StoredSettingsChangedElsewhere("save.ft", before, c.after);
      EXPECT_TRUE(WaitForSettingsWrites());
      EXPECT_EQ(ReadFileBytes(SaveFt()), c.result);
      EXPECT_EQ(LoadIniString("save.ft", "savedate", "DATA"),
                FindIniValue(c.result, "savedate", "DATA").value_or(""));
    });
  }
}

// Two tabs that each take the other's write for a stale one stop after one
// write each: a value written again is never written again in turn, while
// the user's next change is guarded as before.
TEST_F(WebSettingsTest, WritingAgainNeverPingPongs) {
  ForEachWay([&] {
    const std::string mine = "[savedate]\r\nDATA=5\r\n";
    const std::string theirs = "[savedate]\r\nDATA=1\r\n";
    WriteFileBytes(SaveFt(), theirs);
    SaveIniValue("save.ft", "savedate", "DATA", "5");
    EXPECT_TRUE(WaitForSettingsWrites());
    ReplaceFileBytes(SaveFt(), theirs);  // the other tab's write from its copy
    StoredSettingsChangedElsewhere("save.ft", mine, theirs);
    EXPECT_TRUE(WaitForSettingsWrites());
    EXPECT_EQ(ReadFileBytes(SaveFt()), mine);
    ReplaceFileBytes(SaveFt(), theirs);  // which the other tab writes again
    StoredSettingsChangedElsewhere("save.ft", mine, theirs);
    EXPECT_TRUE(WaitForSettingsWrites());
    EXPECT_EQ(ReadFileBytes(SaveFt()), theirs);

    SaveIniValue("save.ft", "savedate", "DATA", "6");
    EXPECT_TRUE(WaitForSettingsWrites());
    ReplaceFileBytes(SaveFt(), theirs);
    StoredSettingsChangedElsewhere("save.ft", "[savedate]\r\nDATA=6\r\n", theirs);
    EXPECT_TRUE(WaitForSettingsWrites());
    EXPECT_EQ(ReadFileBytes(SaveFt()), "[savedate]\r\nDATA=6\r\n");
  });
}

}  // namespace
}  // namespace kv
