// ElStrList with its ArrayHandle, and ElArrayReader.
#include <memory>

#include "elements/ElArrayReader.h"
#include "elements/ElStrList.h"
#include "elements/ElementProbe.h"

namespace kv::test {
namespace {

using Lines = std::vector<std::string>;
using StrListLifetimeTest = ElementTest;

// A plain TEST: splitting text needs no dispatch and no process reset.
TEST(StrListTest, TextIsCutAtCarriageReturns) {
  struct Row { const char* name; std::string text; Lines lines; };
  // CR LF and a lone CR each end a line, while a lone LF stays inside the line. A final separator
  // adds no empty line, but "\r\n" alone gives one empty line. In CR CR LF, the first CR and then
  // the CR LF each end a line, giving "a", "", "b".
  const Row rows[] = {
      {"empty", "", {}},
      {"one line", "a", {"a"}},
      {"final separator adds nothing", "a\r\nb\r\n", {"a", "b"}},
      {"two separators: an empty line", "a\r\n\r\nb", {"a", "", "b"}},
      {"lone LF is a character", "a\nb", {"a\nb"}},
      {"lone CR separates", "a\rb", {"a", "b"}},
      {"CR CR LF", "a\r\r\nb", {"a", "", "b"}},
      {"only a separator", "\r\n", {""}},
      {"LF CR", "a\n\rb", {"a\n", "b"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ElStrList list;
    // Old lines are set first, so each row also checks that SetText replaces them rather than
    // appending.
    list.SetText("old\r\nlines");
    list.SetText(row.text);
    EXPECT_EQ(list.Lines(), row.lines);
  }
}

class ArrayTest : public ElementTest {
 protected:
  ArrayTest() { list.SetText("%1+%2\r\n%1-%2\r\n%1*%2\r\n%1/%2"); }
  ArrayHandle* Handle() {
    return PullArray(Point<&ElStrList::AsArray>(&list));
  }
  ElStrList list;
};

// Two reads give the same non-zero handle number in `integer`, with kind ArrayKind.
TEST_F(ArrayTest, SameHandleOnEveryRead) {
  TData first, second;
  list.AsArray(first, 0);
  list.AsArray(second, 0);
  EXPECT_EQ(first.kind, ArrayKind);
  EXPECT_EQ(first.integer, second.integer);
  EXPECT_NE(first.integer, 0);
}

TEST_F(ArrayTest, HandleRoutines) {
  ArrayHandle* array = Handle();
  ASSERT_NE(array, nullptr);
  // Every routine takes `owner` as its first argument.
  EXPECT_EQ(array->count(array->owner), 4);

  TData item = Text("untouched");
  // Index 4 is past the last line, and "x" is not a number. Both return false and leave `item` as
  // it was.
  EXPECT_FALSE(array->get(array->owner, Int(4), item));
  EXPECT_FALSE(array->get(array->owner, Text("x"), item));
  EXPECT_EQ(Describe(item), "String \"untouched\"");
  EXPECT_TRUE(array->get(array->owner, Text("1"), item));
  EXPECT_EQ(Describe(item), "String \"%1-%2\"");

  // set ignores -1 and 4, so it does not append at the end. add appends the Real as its text
  // "2.5", giving five lines.
  array->set(array->owner, Real(0.5), Int(12));  // 0.5 rounds to 0
  array->set(array->owner, Int(-1), Text("ignored"));
  array->set(array->owner, Int(4), Text("ignored"));
  array->add(array->owner, Real(2.5));
  EXPECT_EQ(list.Lines(), (Lines{"12", "%1-%2", "%1*%2", "%1/%2", "2.5"}));
  EXPECT_EQ(array->count(array->owner), 5);
}

// A handle read before the list was destroyed must not reach it after.
TEST_F(StrListLifetimeTest, HandleIsGoneWithItsList) {
  auto list = std::make_unique<ElStrList>();
  list->SetText("a");
  TData array;
  list->AsArray(array, 0);
  // ArrayFromHandle maps the handle number back to the array while the list lives, and gives
  // nullptr once the list has been destroyed.
  ASSERT_NE(ArrayFromHandle(array.integer), nullptr);
  list.reset();
  EXPECT_EQ(ArrayFromHandle(array.integer), nullptr);

  Probe fetched(log, "onFetch");
  // The Fixed point answers the stale ArrayKind value, so the reader finds no array and fires
  // nothing.
  Fixed stale(array);
  ElArrayReader reader;
  reader.List = stale.Read();
  reader.onFetch = fetched.In();
  TData incoming = Int(0);
  Emit(Point<&ElArrayReader::doFetch>(&reader), incoming);
  EXPECT_TRUE(log.empty());
}

TEST_F(ArrayTest, FetchByIncomingPosition) {
  struct Row { const char* name; TData position; const char* item; };
  // Text positions must read as a non-negative number. "", "x" and even "-0" are rejected, as are
  // NULL and positions out of range. Real 1.5 gives 2 and 0.5 gives 0, as ties to even would.
  const Row rows[] = {
      {"Integer 3", Int(3), "%1/%2"},
      {"Integer 0", Int(0), "%1+%2"},
      {"Integer 4", Int(4), nullptr},
      {"Integer -1", Int(-1), nullptr},
      {"String 2", Text("2"), "%1*%2"},
      {"String x", Text("x"), nullptr},
      {"empty String", Text(""), nullptr},
      {"String -0", Text("-0"), nullptr},
      {"Real 1.5 rounds to 2", Real(1.5), "%1*%2"},
      {"Real 0.5 rounds to 0", Real(0.5), "%1+%2"},
      {"NULL", Null(), nullptr},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    log.clear();
    Probe fetched(log, "onFetch");
    ElArrayReader reader;
    reader.List = Point<&ElStrList::AsArray>(&list);
    reader.onFetch = fetched.In();
    TData incoming = row.position;
    Emit(Point<&ElArrayReader::doFetch>(&reader), incoming);
    if (row.item) {
      EXPECT_EQ(log, Lines{std::string("onFetch: String \"") + row.item + "\""});
      // LastItem keeps the item just fetched.
      EXPECT_EQ(Describe(reader.LastItem()), std::string("String \"") + row.item + "\"");
    } else {
      EXPECT_TRUE(log.empty());
    }
  }
}

TEST_F(ArrayTest, FetchWithoutArraySignalsNothing) {
  struct Row { const char* name; bool linked; TData answer; };
  // With no array to read from (List unlinked, an Integer, or Break), nothing is signalled and the
  // incoming position stays in the record.
  const Row rows[] = {
      {"List unlinked", false, Null()},
      {"List answers an Integer", true, Int(1)},
      {"List answers Break", true, Break()},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    log.clear();
    Probe fetched(log, "onFetch");
    Fixed answer(row.answer);
    ElArrayReader reader;
    if (row.linked) reader.List = answer.Read();
    reader.onFetch = fetched.In();
    TData incoming = Int(1);
    Emit(Point<&ElArrayReader::doFetch>(&reader), incoming);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(Describe(incoming), "Integer 1");  // not consumed
  }
}

// Both the linked Position (1) and PositionDefault (2) take the place of the incoming 3, even
// though 3 would be a valid position. Both readers share one list and one probe.
TEST_F(ArrayTest, LinkedPositionOrDefaultWinsOverIncoming) {
  Probe fetched(log, "onFetch");
  Fixed position(Int(1));
  ElArrayReader linked, withDefault;
  linked.List = withDefault.List = Point<&ElStrList::AsArray>(&list);
  linked.Position = position.Read();
  withDefault.PositionDefault = Int(2);
  linked.onFetch = withDefault.onFetch = fetched.In();
  TData incoming = Int(3);
  Emit(Point<&ElArrayReader::doFetch>(&linked), incoming);
  TData again = Int(3);
  Emit(Point<&ElArrayReader::doFetch>(&withDefault), again);
  EXPECT_EQ(log, (Lines{"onFetch: String \"%1-%2\"", "onFetch: String \"%1*%2\""}));
}

}  // namespace
}  // namespace kv::test
