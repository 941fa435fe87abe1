// ElHub, ElSender, ElReader, ElRouter, ElNumberer, ElJoiner and ElIfElse.
#include "elements/ElHub.h"
#include "elements/ElIfElse.h"
#include "elements/ElJoiner.h"
#include "elements/ElMath.h"
#include "elements/ElNumberer.h"
#include "elements/ElReader.h"
#include "elements/ElRouter.h"
#include "elements/ElSender.h"
#include "elements/ElementProbe.h"

namespace kv::test {
namespace {

using Log = std::vector<std::string>;
using RoutingTest = ElementTest;

// ---------------------------------------------------------------- hub

TEST_F(RoutingTest, HubSkipsUnlinkedOutputsAndKeepsOrder) {
  // Three outputs with the middle one left unlinked. Probe names are the output indices.
  Probe first(log, "0"), third(log, "2");
  ElHub hub;
  // SetOutputCount sizes Outputs; it must be called before Outputs is indexed.
  hub.SetOutputCount(3);
  hub.Outputs[0] = first.In();
  hub.Outputs[2] = third.In();
  TData second = Text("b");
  TData incoming = Int(1);
  incoming.next = &second;
  // Each linked output receives the whole chain, in index order. The unlinked output 1 is skipped,
  // and the incoming chain is not consumed by the hub.
  Emit(Point<&ElHub::doSpread>(&hub), incoming);
  EXPECT_EQ(log, (Log{"0: Integer 1, String \"b\"", "2: Integer 1, String \"b\""}));
  EXPECT_EQ(Describe(incoming), "Integer 1, String \"b\"");
}

// Output 0 consumes the whole chain and passes its result on by a pending
// mark; that step runs before output 1, which still sees the full chain.
TEST_F(RoutingTest, HubOutputRunsToItsEndBeforeTheNext) {
  Probe joined(log, "joined"), later(log, "output 1");
  ElJoiner joiner;
  joiner.onJoin = joined.In();
  ElHub hub;
  hub.SetOutputCount(2);
  // Output 0 is the joiner, which consumes both chain values and signals "ab". That signal is
  // logged before output 1 runs, and output 1 still gets "a", "b".
  hub.Outputs[0] = Point<&ElJoiner::doJoin>(&joiner);
  hub.Outputs[1] = later.In();
  TData second = Text("b");
  TData incoming = Text("a");
  incoming.next = &second;
  Emit(Point<&ElHub::doSpread>(&hub), incoming);
  EXPECT_EQ(log, (Log{"joined: String \"ab\"", "output 1: String \"a\", String \"b\""}));
}

// ---------------------------------------------------------------- sender

TEST_F(RoutingTest, SenderSendsSourceOrConstant) {
  // Unlinked, the sender sends Constant. Linked, it sends the source's answer, or Constant when
  // the source answers Break. The incoming chain ("discarded", 9) is never what is sent.
  struct Row { const char* name; TData constant; bool linked; TData source; const char* sent; };
  const Row rows[] = {
      {"unlinked, Constant 0", Int(0), false, Null(), "Integer 0"},
      {"unlinked, Constant NULL", Null(), false, Null(), "NULL"},
      {"linked source", Int(0), true, Text("7"), "String \"7\""},
      {"source answers Break, Constant 0", Int(0), true, Break(), "Integer 0"},
      {"source answers Break, Constant NULL", Null(), true, Break(), "NULL"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    log.clear();
    Probe sent(log, "onSend");
    Fixed source(row.source);
    ElSender sender;
    sender.Constant = row.constant;
    if (row.linked) sender.Source = source.Read();
    sender.onSend = sent.In();
    TData second = Int(9);
    TData incoming = Text("discarded");
    incoming.next = &second;
    Emit(Point<&ElSender::doSend>(&sender), incoming);
    EXPECT_EQ(log, Log{std::string("onSend: ") + row.sent});
  }
}

// ---------------------------------------------------------------- reader

TEST_F(RoutingTest, ReaderForwardsOrAnswersBreak) {
  Fixed value(Text("abc"));
  ElReader linked, unlinked, toUnlinked;
  linked.Source = value.Read();
  // toUnlinked reads through a reader that has no Source.
  toUnlinked.Source = Point<&ElReader::Fetch>(&unlinked);
  TData none;
  EXPECT_EQ(PullText(none, Point<&ElReader::Fetch>(&linked), "x"), "abc");
  // An unlinked reader answers Break, so PullText falls back to its default "x".
  EXPECT_EQ(PullText(none, Point<&ElReader::Fetch>(&unlinked), "x"), "x");
  // A Break answered at the end of a chain of readers reaches the caller unchanged.
  EXPECT_EQ(PullText(none, Point<&ElReader::Fetch>(&toUnlinked), "x"), "x");
}

// ---------------------------------------------------------------- router

TEST_F(RoutingTest, RouterSelectsOutputByNumber) {
  struct Row { const char* name; TData selector; const char* expected; };
  const Row rows[] = {
      {"0", Int(0), "0: String \"v\""},
      {"5", Int(5), "5: String \"v\""},
      {"6 is past the end", Int(6), nullptr},
      {"-1", Int(-1), nullptr},
      {"String \"1\"", Text("1"), "1: String \"v\""},
      {"Real 2.5 rounds to 2", Real(2.5), "2: String \"v\""},
      {"selector answers Break: no default, incoming NULL", Break(), "0: String \"v\""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    log.clear();
    // The probes are held by unique_ptr so that each keeps its address while the vector grows.
    // Outputs store links to those addresses, and a Probe, with its reference member, cannot be
    // reassigned in place.
    std::vector<std::unique_ptr<Probe>> probes;
    ElRouter router;
    // Outputs 0 to 5 exist. Selectors 6 and -1 fall outside that range and fire no output.
    router.SetOutputCount(6);
    for (int i = 0; i < 6; ++i) {
      probes.push_back(std::make_unique<Probe>(log, std::to_string(i)));
      router.Outputs[i] = probes.back()->In();
    }
    Fixed selector(row.selector), source(Text("v"));
    // The selector is read as a number: "1" gives 1 and Real 2.5 gives 2. When it answers Break,
    // there is no default and the incoming record is NULL, so output 0 is chosen.
    router.Selector = selector.Read();
    router.Source = source.Read();
    TData incoming;
    Emit(Point<&ElRouter::doRoute>(&router), incoming);
    // A nullptr row expects an empty log, meaning no output fired.
    EXPECT_EQ(log, row.expected ? Log{row.expected} : Log{});
  }
}

// With Selector and Source unlinked, the first chain value picks the output and the next value is
// sent. A lone number sends NULL. With Constant set, the Constant is sent instead: Int(0) sends
// "c" to output 0.
TEST_F(RoutingTest, RouterWithUnlinkedPointsUsesTheChain) {
  Probe zero(log, "0"), one(log, "1"), two(log, "2");
  ElRouter router;
  router.SetOutputCount(3);
  router.Outputs = {zero.In(), one.In(), two.In()};
  // One link, emitted three times; the router keeps no state between routes except its fields.
  const Link route = Point<&ElRouter::doRoute>(&router);

  TData value = Text("v");
  TData chain = Int(2);
  chain.next = &value;
  Emit(route, chain);  // (number, value): the value goes to that output
  TData single = Int(1);
  Emit(route, single);  // one number selects and is consumed
  router.Constant = Text("c");
  TData withConstant = Int(0);
  Emit(route, withConstant);
  EXPECT_EQ(log, (Log{"2: String \"v\"", "1: NULL", "0: String \"c\""}));
}

// ---------------------------------------------------------------- numberer

TEST_F(RoutingTest, NumbererSignalsTheInputIndex) {
  Probe number(log, "onNumber");
  ElNumberer numberer;
  numberer.onNumber = number.In();
  // The index k given to Point is the input number. It reaches onNumber as an Integer, up to
  // 65535, the uint16_t maximum.
  for (uint16_t k : {uint16_t{0}, uint16_t{7}, uint16_t{65535}}) {
    TData incoming = Text("click");
    Emit(Point<&ElNumberer::Inputs>(&numberer, k), incoming);
  }
  EXPECT_EQ(log, (Log{"onNumber: Integer 0", "onNumber: Integer 7", "onNumber: Integer 65535"}));
  // LastInput keeps the value of the last emit, not its index.
  EXPECT_EQ(Describe(numberer.LastInput()), "String \"click\"");
}

// ---------------------------------------------------------------- joiner

TEST_F(RoutingTest, JoinerJoinsFirstAndSecond) {
  struct Row {
    const char* name;
    bool firstLinked;
    TData first;
    std::string firstDefault, secondDefault;
    TData incoming;
    const char* joined;
  };
  // The second part comes from the incoming value when SecondDefault is empty. Defaults win over
  // an unlinked point's chain value ("p" and "q" give "pq"). Real 0.5 joins as its shortest text,
  // giving "10.5".
  const Row rows[] = {
      {"shown text and a typed digit", true, Text("12"), "", "", Int(3), "123"},
      {"typed point", true, Text("12"), "", "", Text("."), "12."},
      {"first answers Break: default", true, Break(), "x", "", Text("y"), "xy"},
      {"both unlinked: incoming value then NULL", false, Null(), "", "", Text("a"), "a"},
      {"both unlinked, defaults win", false, Null(), "p", "q", Text("a"), "pq"},
      {"Real incoming as shown", true, Text("1"), "", "", Real(0.5), "10.5"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    log.clear();
    Probe joined(log, "onJoin");
    Fixed first(row.first);
    ElJoiner joiner;
    if (row.firstLinked) joiner.First = first.Read();
    joiner.FirstDefault = row.firstDefault;
    joiner.SecondDefault = row.secondDefault;
    joiner.onJoin = joined.In();
    TData incoming = row.incoming;
    Emit(Point<&ElJoiner::doJoin>(&joiner), incoming);
    EXPECT_EQ(log, Log{std::string("onJoin: String \"") + row.joined + "\""});
    // Result() keeps the last joined text as a plain string.
    EXPECT_EQ(joiner.Result(), row.joined);
  }
}

// Both points are unlinked, so "a" and Integer 5 are taken in turn from the chain and joined as
// "a5".
TEST_F(RoutingTest, JoinerTakesTwoChainValues) {
  Probe joined(log, "onJoin");
  ElJoiner joiner;
  joiner.onJoin = joined.In();
  TData second = Int(5);
  TData incoming = Text("a");
  incoming.next = &second;
  Emit(Point<&ElJoiner::doJoin>(&joiner), incoming);
  EXPECT_EQ(log, Log{"onJoin: String \"a5\""});
}

// ---------------------------------------------------------------- if-else

struct IfElseRow {
  const char* name;
  uint8_t comparison;
  TData left;
  // Right stays unlinked in IfElseChoosesBranch, so this is the right-hand side.
  TData rightDefault;
  const char* branch;  // "then" or "else"
};

TEST_F(RoutingTest, IfElseChoosesBranch) {
  const IfElseRow rows[] = {
      {"String 0 = default String 0", CompareEqual, Text("0"), Text("0"), "then"},
      {"String 00 = String 0: texts differ", CompareEqual, Text("00"), Text("0"), "else"},
      {"Integer 0 = String 0", CompareEqual, Int(0), Text("0"), "then"},
      {"0.1 + 0.2 = String 0.3 read as a number", CompareEqual, Real(0.1 + 0.2), Text("0.3"), "then"},
      {"Integer 2 < String 10", CompareLess, Int(2), Text("10"), "then"},
      {"String 2 < String 10: text order", CompareLess, Text("2"), Text("10"), "else"},
  };
  for (const IfElseRow& row : rows) {
    SCOPED_TRACE(row.name);
    log.clear();
    Probe thenProbe(log, "then"), elseProbe(log, "else");
    Fixed left(row.left);
    ElIfElse test;
    test.Comparison = row.comparison;
    test.Left = left.Read();
    test.RightDefault = row.rightDefault;
    test.onThen = thenProbe.In();
    test.onElse = elseProbe.In();
    // The branch gets the incoming "in", not either compared value.
    TData incoming = Text("in");
    Emit(Point<&ElIfElse::doTest>(&test), incoming);
    EXPECT_EQ(log, Log{std::string(row.branch) + ": String \"in\""});
  }
}

TEST_F(RoutingTest, IfElseNullAgainstNullIsTrueForEveryCode) {
  // Codes 0 to 5 all treat NULL against NULL as true.
  for (uint8_t code = 0; code <= 5; ++code) {
    SCOPED_TRACE(int(code));
    log.clear();
    Probe thenProbe(log, "then"), elseProbe(log, "else");
    Fixed left(Null()), right(Null());
    ElIfElse test;
    test.Comparison = code;
    test.Left = left.Read();
    test.Right = right.Read();
    test.onThen = thenProbe.In();
    test.onElse = elseProbe.In();
    TData incoming = Int(1);
    Emit(Point<&ElIfElse::doTest>(&test), incoming);
    EXPECT_EQ(log, Log{"then: Integer 1"});
  }
}

// With both points unlinked, L and R come from the chain, and the branch
// still receives the whole chain as it came in.
TEST_F(RoutingTest, IfElsePassesTheIncomingChainUnconsumed) {
  // With no links, L = 1 and R = 2 come from the chain, and 1 < 2 gives then. The log shows that
  // the branch still receives both values.
  Probe thenProbe(log, "then"), elseProbe(log, "else");
  ElIfElse test;
  test.Comparison = CompareLess;
  test.onThen = thenProbe.In();
  test.onElse = elseProbe.In();
  TData second = Int(2);
  TData incoming = Int(1);
  incoming.next = &second;
  Emit(Point<&ElIfElse::doTest>(&test), incoming);
  EXPECT_EQ(log, Log{"then: Integer 1, Integer 2"});
}

}  // namespace
}  // namespace kv::test
