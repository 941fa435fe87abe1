// The route of one keystroke, hop by hop, against the list that
// docs/ARCHITECTURE.md ("One keystroke") is written from: typing "2" into
// the pressure value field with the unit "бар" chosen. A hub whose outputs
// change order, an element added to or dropped from the route, a value
// that changes on the way: each changes the list.
//
// To write the list anew after a deliberate change of the wiring:
//   KVALON_ROUTE_RECORD=tests/golden/keystroke-route.txt
//   build/tests/test_screens --gtest_filter='KeystrokeRoute.*'
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "KeystrokeRoute.h"
#include "runtime/Cp1251.h"
#include "runtime/Trace.h"
#include "screens/ScreenKit.h"

namespace kv::test {
namespace {

// One line per hop: indented by the dispatcher's depth, "then " before a
// hop made by a pending mark, the element, the point with its index, and
// the value it receives.
struct RouteWriter {
  const ElementNames& names;
  std::string route;

  static void Write(void* context, const Hop& hop) {
    auto& self = *static_cast<RouteWriter*>(context);
    std::string_view point = PointName(hop.link);
    point.remove_prefix(point.find("::") + 2);
    self.route.append(2 * hop.depth, ' ');
    if (hop.deferred) self.route += "then ";
    self.route += self.names(LinkedElement(hop.link));
    self.route += ' ';
    self.route += point;
    self.route += '[' + std::to_string(hop.link.index) + "] ";
    self.route += KindName(hop.data.kind);
    if (hop.data.kind != NullKind) self.route += ' ' + Cp1251ToUtf8(AsText(hop.data));
    self.route += '\n';
  }
};

class KeystrokeRoute : public ScreenTest {
 protected:
  KeystrokeRoute() : ScreenTest(kPressureScreen) {}
};

TEST_F(KeystrokeRoute, TypingTwoInBarMatchesTheList) {
  Start();
  ASSERT_EQ(Unit(), 0) << "the route is the one with \"бар\" chosen";
  ElementNames names(*host);
  RouteWriter writer{names, {}};
  SetHopObserver(&RouteWriter::Write, &writer);
  Type("2");
  SetHopObserver(nullptr, nullptr);

  if (const char* record = std::getenv("KVALON_ROUTE_RECORD")) {
    std::ofstream(record, std::ios::binary) << writer.route;
    GTEST_SKIP() << "recorded into " << record;
  }
  EXPECT_EQ(writer.route, kKeystrokeRoute)
      << "the route differs from " << kKeystrokeRouteFile
      << "; if the change is meant, record it anew and update docs/ARCHITECTURE.md";
  EXPECT_EQ(settings.Saved("savedate"), "2");  // the route did reach the store
}

}  // namespace
}  // namespace kv::test
