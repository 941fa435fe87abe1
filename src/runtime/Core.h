// The element runtime: the value type TData, links between points, the two
// dispatch hooks, the pending-event mark, reads with defaults and the
// start-up list. Every element and every scheme is written against this file.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "runtime/Extended.h"

namespace kv {

// Kind codes of TData. The numbers are fixed: elements compare against them.
// Only the kinds some element makes or reads are named here; KindName knows
// every code.
enum DataKind : uint8_t {
  NullKind = 0,
  IntegerKind = 1,
  StringKind = 2,
  RealKind = 7,
  ArrayKind = 13,
  MatrixKind = 16,
  BreakKind = 21,
};

// Bit 7 of TData::kind: "signal TData::pending with this record once the
// running action routine has returned". Only the event dispatcher clears it.
constexpr uint8_t PendingMark = 128;

// The name of a kind code ("NULL", "Integer", ...); "" for unknown codes.
std::string_view KindName(uint8_t kind);

struct Link;

// One value crossing an element boundary. Only the payload field that
// belongs to `kind` is meaningful; the others keep what they held before.
// `next` does not own the record it refers to.
struct TData {
  uint8_t kind = NullKind;      // DataKind, possibly with PendingMark
  int32_t integer = 0;          // Integer payload; Array/Matrix handle
  std::string text;             // String payload, Windows-1251
  double real = 0.0;            // Real payload
  const Link* pending = nullptr;  // link to signal when the mark is set
  TData* next = nullptr;        // following value of a multi-value chain
};

// ---------------------------------------------------------------- values

void MakeNull(TData& d);  // kind NULL; text is left as it was
void MakeInteger(TData& d, int32_t value);
void MakeReal(TData& d, double value);
void MakeText(TData& d, std::string_view value);
void MakeArray(TData& d, int32_t handle);
void CopyCleared(TData& to, const TData& from);  // copy, pending/next none

// Conversions; pure, never fail, never look at `next`.
std::string AsText(const TData& d);   // "" for kinds without a text form
int32_t AsInteger(const TData& d);    // 0 for kinds without a number
double AsReal(const TData& d);        // 0.0 for kinds without a number
int32_t AsIndex(const TData& d);      // -1 when the value is no index

// Number routines. None reports an error.
std::string IntToText(int32_t value);
// Leading "+"/"-", then decimal digits in wrapping 32-bit arithmetic.
int32_t TextToInt(std::string_view text);
// Fixed point, 15 significant digits, "." separator, no exponent.
// Infinities give "INF"/"-INF", NaN gives "NAN".
std::string RealToText(double value);
// Lenient: skips what it does not know; never NaN; out of range gives inf.
double TextToReal(std::string_view text);
// Rounds to nearest, ties to even, as the x87 integer store does: a value
// outside the signed 64-bit range gives 0x8000000000000000. (The extended
// overload is in runtime/Extended.h.)
int64_t RoundToInt64(double value);

// ---------------------------------------------------------------- arrays

// The four routines through which an array value is read and written.
// `owner` is handed to each of them.
struct ArrayHandle {
  void* owner = nullptr;
  void (*set)(void* owner, const TData& position, const TData& value) = nullptr;
  bool (*get)(void* owner, const TData& position, TData& item) = nullptr;
  int32_t (*count)(void* owner) = nullptr;
  void (*add)(void* owner, const TData& value) = nullptr;
};

// A matrix offers only a read of one item; a NULL answer means none.
struct MatrixHandle {
  void* owner = nullptr;
  void (*get)(void* owner, int32_t x, int32_t y, TData& item) = nullptr;
};

// Handles travel as 32-bit numbers inside TData::integer; these map them
// to the records. Registering never gives 0; unknown numbers give nullptr.
int32_t RegisterArray(ArrayHandle* array);
void UnregisterArray(int32_t handle);
ArrayHandle* ArrayFromHandle(int32_t handle);
int32_t RegisterMatrix(MatrixHandle* matrix);
void UnregisterMatrix(int32_t handle);
MatrixHandle* MatrixFromHandle(int32_t handle);

// ---------------------------------------------------------------- links

// Every action point and value point has this shape.
using PointRoutine = void (*)(void* element, TData& data, uint16_t index);

// An event point or data point: where a signal or a read goes.
struct Link {
  PointRoutine routine = nullptr;  // absent: unlinked
  void* element = nullptr;
  uint16_t index = 0;

  bool IsLinked() const { return routine != nullptr; }
};

class Element;

namespace detail {
template <class> struct PointOwner;
template <class C> struct PointOwner<void (C::*)(TData&, uint16_t)> {
  using Class = C;
};
template <auto Member>
void CallPoint(void* element, TData& data, uint16_t index) {
  using C = typename PointOwner<decltype(Member)>::Class;
  (static_cast<C*>(element)->*Member)(data, index);
}

// What a trace knows of a point routine: its name ("ElHub::doSpread") and
// how to see the element it is called on as an Element (nullptr for a class
// that is none).
using AsElement = const Element* (*)(void* element);
bool RegisterPoint(PointRoutine routine, std::string_view signature, AsElement asElement);

template <auto Member>
struct PointEntry {
  using C = typename PointOwner<decltype(Member)>::Class;
  static const Element* Of(void* element) {
    if constexpr (std::is_base_of_v<Element, C>)
      return static_cast<const Element*>(static_cast<C*>(element));
    else
      return nullptr;
  }
  static std::string_view Signature() { return __PRETTY_FUNCTION__; }  // names Member
  // Filled once before main, for every point that some link can reach.
  static inline const bool registered = RegisterPoint(&CallPoint<Member>, Signature(), &Of);
};
}  // namespace detail

// A link to the point routine `Member` of `element`:
//   math->Operand1 = Point<&ElEdit::Value>(field);
//   hub->Outputs[0] = Point<&ElSender::doSend>(sender);
template <auto Member>
Link Point(typename detail::PointOwner<decltype(Member)>::Class* element,
           uint16_t index = 0) {
  (void)detail::PointEntry<Member>::registered;
  return Link{&detail::CallPoint<Member>, element, index};
}

// ---------------------------------------------------------------- hooks

// Every signal passes through process.EventHook and every read of a data
// point through process.ReadHook; process.Started is set once the start-up
// list has run (runtime/ProcessState.h).
using Hook = void (*)(const Link& link, TData& data);

// Signalling: each returns when the whole chain that follows has run.
void Emit(const Link& link, TData& data);  // by reference
void EmitCopy(const Link& link, const TData& data);
void EmitInteger(const Link& link, int32_t value);
void EmitReal(const Link& link, double value);
void EmitText(const Link& link, std::string_view value);
void EmitNull(const Link& link);

// Pending marks: the last thing an action routine does with its record.
void Defer(TData& data, const Link& link);
void DeferValue(TData& data, const Link& link, const TData& value);
void DeferInteger(TData& data, const Link& link, int32_t value);
void DeferReal(TData& data, const Link& link, double value);
void DeferText(TData& data, const Link& link, std::string_view value);
void DeferNull(TData& data, const Link& link);

// Reads. A default counts as present when it is a non-empty text or a
// non-zero number; without one, an unlinked (or Break) point takes the
// incoming record's value and advances it along its chain.
std::string PullText(TData& incoming, const Link& link, std::string_view fallback);
int32_t PullInteger(TData& incoming, const Link& link, int32_t fallback);
double PullReal(TData& incoming, const Link& link, double fallback);
// `fallback` may be nullptr (no default record).
void PullValue(TData& incoming, const Link& link, const TData* fallback, TData& result);
void PullOrBreak(TData& data, const Link& link);
ArrayHandle* PullArray(const Link& link);    // nullptr: none
MatrixHandle* PullMatrix(const Link& link);  // nullptr: none
int32_t PullIntegerPlain(const Link& link);

// ---------------------------------------------------------------- life cycle

void EnableDispatch();
void DisableDispatch();
void AddStartHook(void (*routine)(void* object), void* object);
void RunStartHooks();
// Hooks off, list empty, Started clear: what a second scheme in one process
// needs (the command-line tool). The platform and the handles of live arrays
// stay; ResetProcess() (runtime/ProcessState.h) puts back everything.
void ResetRuntime();

// A modal message box with the caption "String-Debug" and an OK button,
// shown through the installed platform.
void ShowDebugText(std::string_view text);

}  // namespace kv
