// The hop observer, the names it gives, and the guard that ends a looped
// wiring in a report instead of a crash or a hang.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "elements/ElHub.h"
#include "runtime/Core.h"
#include "runtime/Cp1251.h"
#include "runtime/ElContainer.h"
#include "runtime/ElEdge.h"
#include "runtime/ProcessState.h"
#include "runtime/Trace.h"
#include "support/RecordingPlatform.h"

namespace kv {
namespace {

// Passes what it receives on through onOut: nested (Emit) or by a mark.
struct ElRelay : Element {
  void doPass(TData& data, uint16_t) {
    ++calls;
    if (nested)
      Emit(onOut, data);
    else
      Defer(data, onOut);
  }
  bool nested = false;
  Link onOut;
  int calls = 0;
};

struct Seen {
  std::string point;
  const Element* element;
  int depth;
  bool deferred;
  bool operator==(const Seen&) const = default;
};

void Record(void* context, const Hop& hop) {
  static_cast<std::vector<Seen>*>(context)->push_back(
      {std::string(PointName(hop.link)), LinkedElement(hop.link), hop.depth, hop.deferred});
}

class TraceTest : public ::testing::Test {
 protected:
  test::InstalledRecordingPlatform platform{true};
  std::vector<Seen> seen;
};

TEST_F(TraceTest, EveryHopNestedOrDeferredIsSeenOnce) {
  ElRelay first, second, third;
  ElHub hub;
  hub.SetOutputCount(2);
  first.nested = true;
  first.onOut = Point<&ElRelay::doPass>(&second);
  second.onOut = Point<&ElHub::doSpread>(&hub);      // by a mark
  hub.Outputs[0] = Point<&ElRelay::doPass>(&third);  // third's mark leads nowhere
  SetHopObserver(&Record, &seen);

  EmitInteger(Point<&ElRelay::doPass>(&first), 1);
  const std::vector<Seen> expected = {
      {"ElRelay::doPass", &first, 0, false},
      {"ElRelay::doPass", &second, 1, false},
      {"ElHub::doSpread", &hub, 1, true},
      {"ElRelay::doPass", &third, 2, false},
  };
  EXPECT_EQ(seen, expected);

  // Without the observer the same signal is delivered and nothing is seen.
  SetHopObserver(nullptr, nullptr);
  EmitInteger(Point<&ElRelay::doPass>(&first), 1);
  EXPECT_EQ(seen.size(), expected.size());
  EXPECT_EQ(third.calls, 2);
}

TEST_F(TraceTest, ObserverSetBeforeDispatchIsOnAfterIt) {
  DisableDispatch();
  ElRelay relay;
  SetHopObserver(&Record, &seen);
  EmitNull(Point<&ElRelay::doPass>(&relay));  // dispatch is off: nothing
  EnableDispatch();
  EmitNull(Point<&ElRelay::doPass>(&relay));
  EXPECT_EQ(relay.calls, 1);
  EXPECT_EQ(seen.size(), 1u);
}

// A wiring that leads back into itself ends in one report naming the point
// where the signal came in, and the next signal runs as usual.
TEST_F(TraceTest, LoopedWiringEndsInTheReport) {
  struct Case {
    const char* name;
    bool nested;  // a loop of nested calls deepens the stack; marks do not
  };
  for (const Case& c : {Case{"nested", true}, Case{"by marks", false}}) {
    SCOPED_TRACE(c.name);
    platform.messages.clear();
    ElRelay a, b;
    a.nested = b.nested = c.nested;
    a.onOut = Point<&ElRelay::doPass>(&b);
    b.onOut = Point<&ElRelay::doPass>(&a);

    TData record;
    MakeText(record, "x");
    Emit(Point<&ElRelay::doPass>(&a), record);
    EXPECT_EQ(record.kind, StringKind) << "no mark is left on the sender's record";
    EXPECT_EQ(record.pending, nullptr);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].caption, "String-Debug");
    EXPECT_EQ(Cp1251ToUtf8(platform.messages[0].text),
              "Цепь сигналов не кончается и остановлена. Начало: ElRelay::doPass");
    EXPECT_GT(a.calls + b.calls, c.nested ? kMaxDispatchDepth - 1 : 1000000);

    b.onOut = Link{};  // the loop undone: one pass, no report
    a.calls = b.calls = 0;
    EmitText(Point<&ElRelay::doPass>(&a), "x");
    EXPECT_EQ(a.calls + b.calls, 2);
    EXPECT_EQ(platform.messages.size(), 1u);
  }
}

// A hub whose outputs both lead back to it: every copy stops at once when
// the guard trips, so the run ends quickly with one report.
TEST_F(TraceTest, HubWiredToItselfEndsInTheReport) {
  ElHub hub;
  hub.SetOutputCount(2);
  hub.Outputs[0] = hub.Outputs[1] = Point<&ElHub::doSpread>(&hub);
  EmitInteger(Point<&ElHub::doSpread>(&hub), 7);
  ASSERT_EQ(platform.messages.size(), 1u);
  EXPECT_NE(platform.messages[0].text.find("ElHub::doSpread"), std::string::npos);
}

// Names: the scheme's class, then each element's class and its number among
// the elements of that class; a second scheme of one class gets ".2".
class Leaf : public InnerScheme {
 public:
  Leaf(ElContainer* container, ElControl*, Scheme*) : InnerScheme(container, 0) {
    first = Add<ElHub>();
    second = Add<ElHub>();
  }
  ElHub* first;
  ElHub* second;
};

class Root : public Scheme {
 public:
  Root() {
    hub = Add<ElHub>();
    left = Add<ElContainer>();
    right = Add<ElContainer>();
    left->SetCreator(Create<Leaf>);
    right->SetCreator(Create<Leaf>);
  }
  ElHub* hub;
  ElContainer* left;
  ElContainer* right;
};

TEST_F(TraceTest, ElementNamesFollowSchemesAndOrder) {
  Root root;
  ElementNames names(root);
  auto* right = static_cast<Leaf*>(root.right->Edge()->inner);
  EXPECT_EQ(names(root.hub), "Root/ElHub#0");
  EXPECT_EQ(names(root.right), "Root/ElContainer#1");
  EXPECT_EQ(names(root.left->Edge()), "Leaf/ElEdge#0");
  EXPECT_EQ(names(right->second), "Leaf.2/ElHub#1");
  ElHub stranger;
  EXPECT_EQ(names(&stranger), "?");
}

}  // namespace
}  // namespace kv
