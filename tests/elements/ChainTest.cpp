// Elements that pass their result on by a pending mark keep a chain of any
// length at a constant stack depth: the dispatcher, not the element,
// signals the next one.
#include <functional>
#include <memory>

#include "elements/ElArrayReader.h"
#include "elements/ElIfElse.h"
#include "elements/ElJoiner.h"
#include "elements/ElMemory.h"
#include "elements/ElNumberer.h"
#include "elements/ElRouter.h"
#include "elements/ElSender.h"
#include "elements/ElStrList.h"
#include "elements/ElementProbe.h"

namespace kv::test {
namespace {

using ChainTest = ElementTest;

// One element of a chain: its action point and its event link.
struct Stage {
  Link input;
  Link* output;
};

using Elements = std::vector<std::unique_ptr<Element>>;

template <class E>
E* Make(Elements& elements) {
  elements.push_back(std::make_unique<E>());
  return static_cast<E*>(elements.back().get());
}

// 100 000 elements of one kind, each linked to the next; with a nested
// call instead of a pending mark, this overflows the stack.
TEST_F(ChainTest, LongChainsRunFlat) {
  constexpr int kLength = 100000;
  Fixed zero(Int(0));
  ElStrList list;
  list.SetText("v");
  struct Row {
    const char* name;
    std::function<Stage(Elements&)> make;
    const char* arrives;
  };
  const Row rows[] = {
      {"memory", [](Elements& e) {
         auto* m = Make<ElMemory>(e);
         return Stage{Point<&ElMemory::doStore>(m), &m->onContent};
       }, "String \"v\""},
      {"if-else", [](Elements& e) {
         auto* t = Make<ElIfElse>(e);
         t->Comparison = CompareNotEqual;  // "v" against NULL read as ""
         return Stage{Point<&ElIfElse::doTest>(t), &t->onThen};
       }, "String \"v\""},
      {"joiner", [](Elements& e) {
         auto* j = Make<ElJoiner>(e);
         return Stage{Point<&ElJoiner::doJoin>(j), &j->onJoin};
       }, "String \"v\""},
      {"sender", [](Elements& e) {
         auto* s = Make<ElSender>(e);
         MakeText(s->Constant, "v");
         return Stage{Point<&ElSender::doSend>(s), &s->onSend};
       }, "String \"v\""},
      {"router", [&zero](Elements& e) {
         auto* r = Make<ElRouter>(e);
         r->SetOutputCount(1);
         r->Selector = zero.Read();
         return Stage{Point<&ElRouter::doRoute>(r), &r->Outputs[0]};
       }, "String \"v\""},
      {"numberer", [](Elements& e) {
         auto* n = Make<ElNumberer>(e);
         return Stage{Point<&ElNumberer::Inputs>(n, 4), &n->onNumber};
       }, "Integer 4"},
      {"array reader", [&list](Elements& e) {
         auto* r = Make<ElArrayReader>(e);
         r->List = Point<&ElStrList::AsArray>(&list);
         MakeText(r->PositionDefault, "0");
         return Stage{Point<&ElArrayReader::doFetch>(r), &r->onFetch};
       }, "String \"v\""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    log.clear();
    Elements elements;
    std::vector<Stage> stages;
    for (int i = 0; i < kLength; ++i) stages.push_back(row.make(elements));
    Probe end(log, "end");
    for (int i = 0; i + 1 < kLength; ++i) *stages[i].output = stages[i + 1].input;
    *stages.back().output = end.In();

    TData incoming = Text("v");
    Emit(stages.front().input, incoming);
    EXPECT_EQ(log, std::vector<std::string>{std::string("end: ") + row.arrives});
  }
}

}  // namespace
}  // namespace kv::test
