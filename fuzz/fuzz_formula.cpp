// Arbitrary formulas and argument values through ElFormula: no crash, no
// hang, and every calculation ends in exactly one report: a result, or a
// failure of one of the two kinds at a position inside the formula.
//
// Input: one byte of switches, eight bytes of the value of %1, eight of the
// incoming value (which feeds %3), then the formula text.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "mathparse/ElFormula.h"
#include "runtime/Platform.h"
#include "support/RecordingPlatform.h"

namespace {

struct Reports : kv::Element {
  void doResult(kv::TData& data, uint16_t) {
    ++results;
    if (data.kind != kv::RealKind && data.kind != kv::IntegerKind) std::abort();
  }
  void doError(kv::TData& data, uint16_t) {
    ++errors;
    if (data.kind != kv::IntegerKind || (data.integer != 0 && data.integer != 1)) std::abort();
  }
  int results = 0;
  int errors = 0;
};

class Boxes : public kv::Platform {
 public:
  void ShowMessage(std::string_view text, std::string_view caption) override {
    ++shown;
    if (caption != "String-Debug" || text.find("MathParser\r\n") == std::string_view::npos)
      std::abort();
  }
  void OpenUrl(std::string_view) override {}
  int shown = 0;
};

// %1: a Real; %2: an array of two items, a matrix-less point and a function
// that answers x * x (NULL for negative x).
struct Arguments : kv::Element {
  Arguments() {
    array.owner = this;
    array.get = [](void*, const kv::TData& position, kv::TData& item) {
      int32_t i = kv::AsIndex(position);
      if (i < 0 || i > 1) return false;
      kv::MakeInteger(item, i + 7);
      return true;
    };
    handle = kv::RegisterArray(&array);
  }
  ~Arguments() override { kv::UnregisterArray(handle); }
  void First(kv::TData& data, uint16_t) { kv::MakeReal(data, first); }
  void Second(kv::TData& data, uint16_t) {
    if (data.kind == kv::RealKind) {  // a function read
      double x = data.real;
      if (x < 0) kv::MakeNull(data);
      else kv::MakeReal(data, x * x);
      return;
    }
    kv::MakeArray(data, handle);
  }
  double first = 0;
  kv::ArrayHandle array;
  int32_t handle = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  if (size < 17) return 0;
  uint8_t switches = bytes[0];
  double incomingValue;
  Arguments arguments;
  std::memcpy(&arguments.first, bytes + 1, 8);
  std::memcpy(&incomingValue, bytes + 9, 8);
  std::string_view text(reinterpret_cast<const char*>(bytes + 17), size - 17);

  static Boxes boxes;
  kv::test::InstalledPlatform installed(boxes, true);
  Reports reports;
  kv::ElFormula formula;
  formula.SetArgumentCount(3);
  formula.SetFormula(text);
  formula.SetAngleInDegrees(switches & 1);
  formula.ResultIsReal = (switches & 2) ? 0 : 1;
  formula.Argument(1) = kv::Point<&Arguments::First>(&arguments);
  formula.Argument(2) = kv::Point<&Arguments::Second>(&arguments);
  formula.onResult = kv::Point<&Reports::doResult>(&reports);
  if (switches & 4) formula.onError = kv::Point<&Reports::doError>(&reports);

  for (int round = 0; round < 2; ++round) {  // the second sees "%0" and the state
    kv::TData incoming, following;
    kv::MakeReal(incoming, incomingValue);
    kv::MakeText(following, text.substr(0, 8));
    incoming.next = &following;
    int before = reports.results + reports.errors + boxes.shown;
    kv::Emit(kv::Point<&kv::ElFormula::doCalc>(&formula), incoming);
    if (reports.results + reports.errors + boxes.shown != before + 1) std::abort();
    int16_t position = formula.ScanPosition();
    if (formula.ErrorKind() == kv::FormulaErrorKind::None) {
      if (position != -1) std::abort();
    } else if (position < 0 || static_cast<size_t>(position) > text.size()) {
      std::abort();
    }
  }
  return 0;
}
