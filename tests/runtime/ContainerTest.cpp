// Containers and edges: signals and reads cross a scheme boundary by
// reference; inner schemes are built depth first, on demand when asked,
// and destroyed with their container in reverse order of creation.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/Core.h"
#include "runtime/Scheme.h"
#include "runtime/ElContainer.h"
#include "runtime/ElEdge.h"
#include "runtime/ProcessState.h"

namespace kv {
namespace {

std::vector<std::string> events;  // construction, destruction and start log

// Logs its birth and death under a name.
struct ElNamed : Element {
  explicit ElNamed(std::string name) : name(std::move(name)) { events.push_back("+" + this->name); }
  ~ElNamed() override { events.push_back("-" + name); }
  std::string name;
};

// Records what reaches it; answers reads with `answer`.
struct ElSink : Element {
  void doTake(TData& data, uint16_t) {
    received.push_back(data);
    addresses.push_back(&data);
  }
  void Value(TData& data, uint16_t) { data = answer; }
  std::vector<TData> received;
  std::vector<const TData*> addresses;
  TData answer;
};

// Passes what it receives on by a pending mark.
struct ElRelay : Element {
  void doIn(TData& data, uint16_t) { Defer(data, onOut); }
  Link onOut;
};

// Reads its data point as a text, then passes on what is left of the
// incoming record.
struct ElReader : Element {
  void doRead(TData& data, uint16_t) {
    reads.push_back(PullText(data, Source, fallback));
    Defer(data, onRead);
  }
  Link Source;
  Link onRead;
  std::string fallback;
  std::vector<std::string> reads;
};

// A window-like element: adds its start routine when built.
struct ElStartable : ElNamed {
  explicit ElStartable(std::string name) : ElNamed(std::move(name)) {
    AddStartHook([](void* self) { events.push_back("start " + static_cast<ElStartable*>(self)->name); },
                 this);
  }
};

int probeBuilds = 0;

// Inputs[0] -> relay -> Outputs[1]; Inputs[1] -> reader of Sources[0] -> Outputs[0].
class ProbeScheme : public InnerScheme {
 public:
  ProbeScheme(ElContainer* container, ElControl* /*parent*/, Scheme* /*owner*/)
      : InnerScheme(container, 2) {
    ++probeBuilds;
    relay = Add<ElRelay>();
    reader = Add<ElReader>();
    Add<ElStartable>("probe form");

    reader->fallback = "x";

    edge_->targets[0] = Point<&ElRelay::doIn>(relay);
    edge_->targets[1] = Point<&ElReader::doRead>(reader);
    relay->onOut = Point<&ElEdge::EdgeOut>(edge_, 1);
    reader->Source = Point<&ElEdge::EdgeIn>(edge_, 0);
    reader->onRead = Point<&ElEdge::EdgeOut>(edge_, 0);
  }
  ElRelay* relay;
  ElReader* reader;
};

class ContainerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetProcess();
    events.clear();
    probeBuilds = 0;
  }
  void TearDown() override { ResetProcess(); }

  // Builds `container` before the start, then starts, as the program does.
  void BuildAndStart(ElContainer& container) {
    container.SetCreator(Create<ProbeScheme>);
    EnableDispatch();
    RunStartHooks();
  }
};

TEST_F(ContainerTest, SignalCrossesToTheNumberedOutputWithTheSameRecord) {
  ElContainer container;
  container.SetOutputCount(2);
  ElSink zero, one;
  container.Outputs[0] = Point<&ElSink::doTake>(&zero);
  container.Outputs[1] = Point<&ElSink::doTake>(&one);
  BuildAndStart(container);

  TData data;
  MakeText(data, "abc");
  Emit(Point<&ElContainer::Inputs>(&container, 0), data);
  EXPECT_TRUE(zero.received.empty());
  ASSERT_EQ(one.received.size(), 1u);
  EXPECT_EQ(one.received[0].kind, StringKind);
  EXPECT_EQ(one.received[0].text, "abc");
  EXPECT_EQ(one.addresses[0], &data);  // by reference, no copy on the way
}

TEST_F(ContainerTest, InnerReadOfAMissingOrUnlinkedSourceAnswersBreak) {
  ElContainer container;
  BuildAndStart(container);
  auto* inner = static_cast<ProbeScheme*>(container.Edge()->inner);
  Link input = Point<&ElContainer::Inputs>(&container, 1);

  EmitNull(input);  // Sources is empty
  container.SetSourceCount(1);
  EmitNull(input);  // Sources[0] is unlinked
  ElSink outer;
  MakeReal(outer.answer, 2.5);
  container.Sources[0] = Point<&ElSink::Value>(&outer);
  EmitNull(input);  // now the outer value point answers

  EXPECT_EQ(inner->reader->reads, (std::vector<std::string>{"x", "x", "2.5"}));
}

TEST_F(ContainerTest, InnerSchemeConsumesTheOuterRecordsChain) {
  ElContainer container;
  container.SetOutputCount(1);
  ElSink out;
  container.Outputs[0] = Point<&ElSink::doTake>(&out);
  BuildAndStart(container);
  auto* inner = static_cast<ProbeScheme*>(container.Edge()->inner);
  inner->reader->fallback.clear();  // no default: the reader takes the incoming value

  TData second;
  MakeInteger(second, 7);
  TData first;
  MakeText(first, "first");
  first.next = &second;
  Emit(Point<&ElContainer::Inputs>(&container, 1), first);
  EXPECT_EQ(inner->reader->reads, std::vector<std::string>{"first"});
  // The read advanced the very record the outer caller handed in.
  ASSERT_EQ(out.received.size(), 1u);
  EXPECT_EQ(out.addresses[0], &first);
  EXPECT_EQ(first.kind, IntegerKind);
  EXPECT_EQ(first.integer, 7);
  EXPECT_EQ(first.next, nullptr);
}

TEST_F(ContainerTest, BuiltAtOnceBeforeTheStartAndStartedWithTheProgram) {
  ElContainer container;
  container.SetCreator(Create<ProbeScheme>);
  EXPECT_EQ(probeBuilds, 1);
  EXPECT_NE(container.Edge(), nullptr);
  EXPECT_EQ(events, (std::vector<std::string>{"+probe form"}));  // not started yet
  EnableDispatch();
  RunStartHooks();
  EXPECT_EQ(events.back(), "start probe form");
}

TEST_F(ContainerTest, OnDemandBuildsOnceAtTheFirstSignalAndStartsAtOnce) {
  EnableDispatch();
  RunStartHooks();
  ASSERT_TRUE(process.Started);

  ElContainer container;
  container.CreateOnDemand = true;
  container.SetOutputCount(2);
  ElSink one;
  container.Outputs[1] = Point<&ElSink::doTake>(&one);
  container.SetCreator(Create<ProbeScheme>);
  EXPECT_EQ(container.Edge(), nullptr);
  EXPECT_EQ(probeBuilds, 0);

  Link input = Point<&ElContainer::Inputs>(&container, 0);
  EmitInteger(input, 1);
  EXPECT_EQ(probeBuilds, 1);
  EXPECT_EQ(events, (std::vector<std::string>{"+probe form", "start probe form"}));
  EXPECT_TRUE(process.Started);
  EmitInteger(input, 2);
  EXPECT_EQ(probeBuilds, 1);
  ASSERT_EQ(one.received.size(), 2u);  // the first signal was not lost
  EXPECT_EQ(one.received[0].integer, 1);
}

// Outer (A, container, D) holds Middle (M1, container, M2), which holds Leaf (L1).
class LeafScheme : public InnerScheme {
 public:
  LeafScheme(ElContainer* container, ElControl*, Scheme*) : InnerScheme(container, 0) {
    Add<ElNamed>("L1");
  }
};

class MiddleScheme : public InnerScheme {
 public:
  MiddleScheme(ElContainer* container, ElControl*, Scheme*) : InnerScheme(container, 0) {
    Add<ElNamed>("M1");
    auto* leaf = Add<ElContainer>(nullptr, this);
    Add<ElNamed>("M2");
    leaf->SetCreator(Create<LeafScheme>);
  }
};

class OuterScheme : public Scheme {
 public:
  OuterScheme() {
    Add<ElNamed>("A");
    auto* middle = Add<ElContainer>(nullptr, this);
    Add<ElNamed>("D");
    middle->SetCreator(Create<MiddleScheme>);
  }
};

TEST_F(ContainerTest, SchemesBuildDepthFirstAndDieInReverseOrder) {
  auto outer = std::make_unique<OuterScheme>();
  EXPECT_EQ(events, (std::vector<std::string>{"+A", "+D", "+M1", "+M2", "+L1"}));
  events.clear();
  outer.reset();
  EXPECT_EQ(events, (std::vector<std::string>{"-D", "-M2", "-L1", "-M1", "-A"}));
}

}  // namespace
}  // namespace kv
