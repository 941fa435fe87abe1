// ElIni as the save schemes use it: values in, file bytes out, and back.
#include <clocale>
#include <deque>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "elements/ElIni.h"
#include "runtime/Cp1251.h"
#include "support/Recorder.h"
#include "support/ScratchDir.h"
#include "support/SettingsTest.h"

namespace kv {
namespace {

using test::ReadFileBytes;
using test::Recorder;
using test::WriteFileBytes;

// These build one-value TData of each kind for the cases below.
TData Int(int32_t v) { TData d; MakeInteger(d, v); return d; }
TData Text(std::string_view v) { TData d; MakeText(d, v); return d; }
TData Real(double v) { TData d; MakeReal(d, v); return d; }

class ElIniTest : public test::SettingsTest {
 protected:
  // A store for `section` of "save.ft", key "DATA", as the save schemes set it.
  ElIni& Store(const std::string& section, bool isText) {
    // A deque keeps earlier stores at their addresses when new ones are added, so returned
    // references and the points into them stay valid.
    ElIni& ini = stores_.emplace_back();
    ini.FileName = "save.ft";
    ini.Section = section;
    ini.Key = "DATA";
    ini.IsText = isText;
    // Every store reports its loads to the same recorder.
    ini.onLoad = loaded.Point();
    return ini;
  }
  void Save(ElIni& ini, TData value) { Emit(Point<&ElIni::doSave>(&ini), value); }
  // What doLoad signals, as the one record received.
  TData Load(ElIni& ini) {
    // The recorder is cleared first, so a single record means this one load signalled exactly
    // once; with no record, a default TData is returned after the failed expectation.
    loaded.values.clear();
    TData incoming;
    Emit(Point<&ElIni::doLoad>(&ini), incoming);
    EXPECT_EQ(loaded.values.size(), 1u);
    return loaded.values.empty() ? TData{} : loaded.values.back();
  }

  Recorder loaded;

 private:
  std::deque<ElIni> stores_;
};

// With no file, a text store loads an empty string and an integer store loads 0.
TEST_F(ElIniTest, NothingSavedYetLoadsTheDefaults) {
  TData text = Load(Store("savedate", true));
  EXPECT_EQ(text.kind, StringKind);
  EXPECT_EQ(text.text, "");
  TData number = Load(Store("savt", false));
  EXPECT_EQ(number.kind, IntegerKind);
  EXPECT_EQ(number.integer, 0);
  EXPECT_FALSE(std::filesystem::exists(SaveFt())) << "a load creates no file";
}

TEST_F(ElIniTest, SavesTheTextFormOfTheIncomingValue) {
  const struct {
    const char* name;
    bool isText;
    TData value;
    const char* line;
    TData loaded;
  } cases[] = {
      {"text, Real 2.5", true, Real(2.5), "DATA=2.5", Text("2.5")},
      {"text, Real 1e-5", true, Real(1e-5), "DATA=0.00001", Text("0.00001")},
      {"text, String abc", true, Text("abc"), "DATA=abc", Text("abc")},
      {"text, Integer -7", true, Int(-7), "DATA=-7", Text("-7")},
      {"text, NULL", true, TData{}, "DATA=", Text("")},
      {"integer, String 3", false, Text("3"), "DATA=3", Int(3)},
      {"integer, Real 2.5 (ties to even)", false, Real(2.5), "DATA=2", Int(2)},
      {"integer, Real 3.5", false, Real(3.5), "DATA=4", Int(4)},
      {"integer, Integer -1", false, Int(-1), "DATA=-1", Int(-1)},
      {"integer, NULL", false, TData{}, "DATA=0", Int(0)},
  };
  // Each case starts without a file, so the expected bytes are the one section this save writes.
  // Real 1e-5 is written as 0.00001, not in exponent form. The integer rows show rounding: Real
  // 2.5 stores as 2 and 3.5 as 4, halves going to the even integer. NULL stores as an empty text
  // or as 0.
  for (const auto& c : cases) {
    std::filesystem::remove(SaveFt());
    ElIni& ini = Store("savedate", c.isText);
    Save(ini, c.value);
    EXPECT_EQ(ReadFileBytes(SaveFt()), std::string("[savedate]\r\n") + c.line + "\r\n") << c.name;
    TData got = Load(ini);
    EXPECT_EQ(got.kind, c.loaded.kind) << c.name;
    EXPECT_EQ(got.text, c.loaded.text) << c.name;
    EXPECT_EQ(got.integer, c.loaded.integer) << c.name;
  }
}

// Sections keep the order of their first save, and a later save replaces only its own line.
TEST_F(ElIniTest, EachSectionKeepsItsOwnValue) {
  ElIni& value = Store("savedate1", true);
  ElIni& unit = Store("savt1", false);
  Save(value, Real(36.6));
  Save(unit, Int(0));
  EXPECT_EQ(ReadFileBytes(SaveFt()), "[savedate1]\r\nDATA=36.6\r\n[savt1]\r\nDATA=0\r\n");
  Save(value, Text("-40"));
  Save(unit, Int(3));
  EXPECT_EQ(ReadFileBytes(SaveFt()), "[savedate1]\r\nDATA=-40\r\n[savt1]\r\nDATA=3\r\n");
  EXPECT_EQ(Load(value).text, "-40");
  EXPECT_EQ(Load(unit).integer, 3);
}

TEST_F(ElIniTest, ReadsFilesWrittenByHand) {
  // The hand-written file has a comment, an upper-case section, a lower-case key with spaces
  // around it and LF line ends; both loads still find their values, and the save changes only the
  // value of savt4, keeping every other byte.
  WriteFileBytes(SaveFt(), "; kept\n[SAVEDATE4]\n  data = 1000 \n[savt4]\ndata=11\n");
  EXPECT_EQ(Load(Store("savedate4", true)).text, "1000");
  EXPECT_EQ(Load(Store("savt4", false)).integer, 11);
  Save(Store("savt4", false), Int(2));
  EXPECT_EQ(ReadFileBytes(SaveFt()), "; kept\n[SAVEDATE4]\n  data = 1000 \n[savt4]\ndata=2\n");
}

// A unit's position from a damaged file: outside the list it reads as
// missing (the first item); inside it, and without a count, as it stands.
TEST_F(ElIniTest, IndexOutsideTheCountReadsAsMissing) {
  // With a count of 5, only 0 to 4 are accepted. "4294967297" is 2^32 + 1 and loads as 1, inside
  // the list; "3x" loads its leading 3, and "word" loads as 0. A count of 0 sets no limit, so 99
  // and -1 stand.
  const struct {
    const char* stored;
    int32_t count;
    int32_t loaded;
  } cases[] = {
      {"0", 5, 0},           {"4", 5, 4},     {"5", 5, 0},   {"99", 5, 0},
      {"-1", 5, 0},          {"-2147483648", 5, 0},          {"4294967297", 5, 1},
      {"word", 5, 0},        {"3x", 5, 3},    {"7", 12, 7},  {"12", 12, 0},
      {"99", 0, 99},         {"-1", 0, -1},
  };
  // One section a case, in one file, written before the first load.
  std::string file;
  // Every section is written before any load, so the final comparison shows that no load rewrote
  // the file.
  for (size_t i = 0; i < std::size(cases); ++i)
    file += "[savt" + std::to_string(i) + "]\r\nDATA=" + cases[i].stored + "\r\n";
  WriteFileBytes(SaveFt(), file);
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(testing::Message() << cases[i].stored << " of " << cases[i].count);
    ElIni& ini = Store("savt" + std::to_string(i), false);
    ini.IndexCount = cases[i].count;
    TData got = Load(ini);
    EXPECT_EQ(got.kind, IntegerKind);
    EXPECT_EQ(got.integer, cases[i].loaded);
  }
  EXPECT_EQ(ReadFileBytes(SaveFt()), file) << "a load writes nothing";
}

TEST_F(ElIniTest, LoadLeavesTheChainAndSaveTakesOneValue) {
  // The save takes the head of the chain, 5, and leaves `incoming` holding the next value, 8.
  ElIni& ini = Store("savt", false);
  TData second = Int(8);
  TData incoming = Int(5);
  incoming.next = &second;
  Emit(Point<&ElIni::doSave>(&ini), incoming);
  EXPECT_EQ(ReadFileBytes(SaveFt()), "[savt]\r\nDATA=5\r\n");
  EXPECT_EQ(incoming.kind, IntegerKind) << "the save consumed exactly one value";
  EXPECT_EQ(incoming.integer, 8);

  // With every name given by a property, an incoming chain is no name.
  loaded.values.clear();
  // A chain of text "x" then 8 is passed to the load; the store's own properties decide, so it
  // loads 5 and leaves `second` untouched.
  TData chain = Text("x");
  chain.next = &second;
  Emit(Point<&ElIni::doLoad>(&ini), chain);
  ASSERT_EQ(loaded.values.size(), 1u);
  EXPECT_EQ(loaded.values[0].integer, 5);
  EXPECT_EQ(second.integer, 8);
}

TEST_F(ElIniTest, LinkedDataPointsOverrideTheProperties) {
  test::ScratchDir other;
  // Each member answers one linked point (file, section, key and value), so the incoming text is
  // ignored and 0.5 is written to a file in another directory.
  struct Names : Element {
    void File(TData& d, uint16_t) { MakeText(d, file); }
    void Section(TData& d, uint16_t) { MakeText(d, "s2"); }
    void Key(TData& d, uint16_t) { MakeText(d, "K"); }
    void Value(TData& d, uint16_t) { MakeReal(d, 0.5); }
    void Break(TData& d, uint16_t) { d.kind = BreakKind; }
    std::string file;
  } names;
  names.file = other / "other.ini";

  ElIni& ini = Store("savedate", true);
  ini.FileNamePoint = Point<&Names::File>(&names);
  ini.SectionPoint = Point<&Names::Section>(&names);
  ini.KeyPoint = Point<&Names::Key>(&names);
  ini.ValuePoint = Point<&Names::Value>(&names);
  Save(ini, Text("ignored"));
  EXPECT_EQ(ReadFileBytes(names.file), "[s2]\r\nK=0.5\r\n");
  EXPECT_FALSE(std::filesystem::exists(SaveFt()));
  EXPECT_EQ(Load(ini).text, "0.5");

  // A point answering Break falls back to the property.
  ini.SectionPoint = Point<&Names::Break>(&names);
  // Only the section point answers Break, so the property "savedate" is used while file and key
  // still come from their points, which adds a second section.
  Save(ini, Text("ignored"));
  EXPECT_EQ(ReadFileBytes(names.file), "[s2]\r\nK=0.5\r\n[savedate]\r\nK=0.5\r\n");
}

TEST_F(ElIniTest, WindowsTextPassesThroughUnchanged) {
  // Section and value are `_cp` bytes; they are written and read back byte for byte.
  ElIni& ini = Store(std::string("Давление"_cp), true);
  Save(ini, Text("12,5 кПа"_cp));
  EXPECT_EQ(ReadFileBytes(SaveFt()),
            "[" + std::string("Давление"_cp) + "]\r\nDATA=" + std::string("12,5 кПа"_cp) + "\r\n");
  EXPECT_EQ(Load(ini).text, "12,5 кПа"_cp);
}

// The GUI applies the user's locale to the C library; numbers in the file
// must not follow it.
TEST_F(ElIniTest, RussianLocaleChangesNoNumberText) {
  // The name is copied into a string, since the next setlocale call may overwrite the buffer it
  // points to.
  std::string previous = std::setlocale(LC_ALL, nullptr);
#if defined(__EMSCRIPTEN__)
  GTEST_SKIP() << "emscripten's C library takes any locale name but keeps the C number format";
#elif defined(_WIN32)
  if (std::setlocale(LC_ALL, "Russian_Russia.1251") == nullptr)
    GTEST_SKIP() << "the C library knows no Russian locale here";
#else
  ASSERT_NE(std::setlocale(LC_ALL, "ru_RU.UTF-8"), nullptr)
      << "generate the locale: sed -i 's/^# *ru_RU.UTF-8/ru_RU.UTF-8/' /etc/locale.gen && locale-gen";
#endif
  ElIni& value = Store("savedate", true);
  ElIni& unit = Store("savt", false);
  Save(value, Real(-1234.5));
  Save(unit, Int(1000000));
  std::string file = ReadFileBytes(SaveFt());
  TData text = Load(value);
  TData number = Load(unit);
  // The previous locale is restored once all saves and loads have run under the Russian one.
  std::setlocale(LC_ALL, previous.c_str());
  EXPECT_EQ(file, "[savedate]\r\nDATA=-1234.5\r\n[savt]\r\nDATA=1000000\r\n");
  EXPECT_EQ(text.text, "-1234.5");
  EXPECT_EQ(number.integer, 1000000);
}

}  // namespace
}  // namespace kv
