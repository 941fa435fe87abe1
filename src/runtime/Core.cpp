// Links, the two dispatch hooks, pending marks, reads with defaults, the
// start-up list and the handle tables of arrays and matrices.
#include "Core.h"

#include <cassert>
#include <utility>
#include <vector>

#include "Platform.h"
#include "ProcessState.h"
#include "Trace.h"

namespace kv {

namespace {

// Runs the link, then every link that the record's pending mark names, in
// a loop: a chain passed on by marks never deepens the stack. A chain that
// nests too deep or never ends is stopped: every dispatcher inside it
// returns at once, and the outermost one reports where it began. `Traced`
// tells the hop observer of every call.
template <bool Traced>
void DispatchEvent(const Link& first, TData& data) {
  if (process.chainStopped) return;
  // Only the outermost dispatcher zeroes the hop count. Hops made by signals sent from inside
  // routines therefore add to the same total as the chain that sent them.
  const bool outermost = process.dispatchDepth == 0;
  if (outermost) process.dispatchHops = 0;
  // The depth is taken before the increment. The dispatcher that finds kMaxDispatchDepth
  // dispatchers already running stops the chain before its own first link runs, yet still
  // decrements the depth on the way out.
  const int depth = process.dispatchDepth++;
  if (depth >= kMaxDispatchDepth) process.chainStopped = true;
  const Link* link = &first;
  bool deferred = false;
  while (!process.chainStopped && link->IsLinked()) {
    // The hop is counted before the routine runs, so the first hop past kMaxDispatchHops stops the
    // chain instead of running.
    if (++process.dispatchHops > kMaxDispatchHops) {
      process.chainStopped = true;
      break;
    }
    // This is decided at compile time: the untraced instantiation never checks the observer.
    // `deferred` is false only for this dispatcher's first link.
    if constexpr (Traced)
      if (process.hopObserver != nullptr)
        process.hopObserver(process.hopContext, Hop{*link, data, depth, deferred});
    link->routine(link->element, data, link->index);
    // A routine that called one of the Defer routines has set the mark on this same record.
    // Without the mark the chain ends here.
    if (!(data.kind & PendingMark)) break;
    // The mark is known to be set, so subtracting clears just bit 7, and the payload goes on to
    // the pending link as the routine left it.
    data.kind = static_cast<uint8_t>(data.kind - PendingMark);
    link = data.pending;
    data.pending = nullptr;
    deferred = true;
    if (link == nullptr) break;
  }
  // An unlinked target leaves no mark behind: nothing else happens.
  --process.dispatchDepth;
  // Every dispatcher unwinding through a stopped chain drops any mark left on its record. Only the
  // outermost one clears the stop, so later signals run again, and it reports the link it began
  // with.
  if (process.chainStopped) {
    data.kind = static_cast<uint8_t>(data.kind & ~PendingMark);  // the rest is not sent
    data.pending = nullptr;
    if (outermost) {
      process.chainStopped = false;
      ReportRunawayChain(first);
    }
  }
}

// An unlinked data point leaves the record as the caller prepared it.
void DispatchRead(const Link& link, TData& data) {
  if (link.IsLinked()) link.routine(link.element, data, link.index);
}

// Handle tables: slot i holds handle i + 1.
template <class T>
std::vector<T*>& Table();
template <>
std::vector<ArrayHandle*>& Table() {
  return process.arrays;
}
template <>
std::vector<MatrixHandle*>& Table() {
  return process.matrices;
}

template <class T>
int32_t RegisterIn(T* item) {
  // The first empty slot is reused, so a number can come back: A gets 1, B gets 2, unregistering 1
  // lets C get 1 again.
  auto& table = Table<T>();
  for (size_t i = 0; i < table.size(); ++i)
    if (table[i] == nullptr) {
      table[i] = item;
      return static_cast<int32_t>(i + 1);
    }
  table.push_back(item);
  return static_cast<int32_t>(table.size());
}

template <class T>
T* FindIn(int32_t handle) {
  auto& table = Table<T>();
  // Zero, negative and past-the-end numbers give nullptr, and so does an unregistered slot inside
  // the table.
  if (handle <= 0 || static_cast<size_t>(handle) > table.size()) return nullptr;
  return table[handle - 1];
}

template <class T>
void UnregisterIn(int32_t handle) {
  auto& table = Table<T>();
  if (handle > 0 && static_cast<size_t>(handle) <= table.size()) table[handle - 1] = nullptr;
}

// An empty text or a zero number counts as no default, so a default of 0 or "" cannot be told
// apart from none.
bool HasDefault(std::string_view text) { return !text.empty(); }
bool HasDefault(int32_t number) { return number != 0; }
bool HasDefault(double number) { return number != 0.0; }

// Moves the incoming record one value along its chain.
void Advance(TData& incoming) {
  // The record takes the next record's whole content, its own `next` included, so each call moves
  // one step down the chain.
  if (incoming.next != nullptr) {
    TData following = *incoming.next;
    incoming = std::move(following);
  } else {
    // At the end only the kind changes; the old payload fields stay behind a NULL kind.
    incoming.kind = NullKind;
  }
}

// The common body of PullText, PullInteger and PullReal.
template <class Result, class Fallback, class Convert>
Result PullConverted(TData& incoming, const Link& link, Fallback fallback, Convert convert) {
  if (link.IsLinked()) {
    TData answer;
    // The answer record starts NULL. A Break answer falls through to the default and the incoming
    // value as if the point were unlinked; any other answer is converted.
    process.ReadHook(link, answer);
    if (answer.kind != BreakKind) return convert(answer);
  }
  // Example with incoming 5 whose next holds 7 and an unlinked point: fallback 0 returns 5 and
  // leaves incoming at 7, while fallback 3 returns 3 and leaves incoming at 5.
  if (HasDefault(fallback) || incoming.kind == NullKind) return Result(fallback);
  Result result = convert(incoming);
  Advance(incoming);
  return result;
}

void Mark(TData& data, const Link& link) {
  // OR keeps the kind code. Only the address of `link` is stored, so the link must still exist
  // when the dispatcher follows it after the routine returns.
  data.kind = static_cast<uint8_t>(data.kind | PendingMark);
  data.pending = &link;
}

}  // namespace

// ---------------------------------------------------------------- values

std::string_view KindName(uint8_t kind) {
  static constexpr std::string_view names[] = {
      "NULL",   "Integer", "String", "Data",  "Combo",   "StrList", "Icon",   "Real",
      "Color",  "Script",  "Stream", "Bitmap", "Wave",   "Array",   "ComboEx", "Font",
      "Matrix", "Jpeg",    "Menu",   "Code",  "Object", "Break"};
  // A kind still carrying PendingMark is 128 or more and gets the empty name.
  return kind < std::size(names) ? names[kind] : std::string_view();
}

void MakeNull(TData& d) {
  // Payload fields are left as they were. Every Make routine starts here, so a new value never
  // carries an old mark or chain.
  d.kind = NullKind;
  d.pending = nullptr;
  d.next = nullptr;
}

void MakeInteger(TData& d, int32_t value) {
  MakeNull(d);
  d.kind = IntegerKind;
  d.integer = value;
}

void MakeReal(TData& d, double value) {
  MakeNull(d);
  d.kind = RealKind;
  d.real = value;
}

void MakeText(TData& d, std::string_view value) {
  MakeNull(d);
  d.kind = StringKind;
  d.text.assign(value);
}

void MakeArray(TData& d, int32_t handle) {
  MakeNull(d);
  d.kind = ArrayKind;
  d.integer = handle;
}

void CopyCleared(TData& to, const TData& from) {
  if (&to != &from) to = from;
  to.pending = nullptr;
  to.next = nullptr;
}

// ---------------------------------------------------------------- arrays

int32_t RegisterArray(ArrayHandle* array) { return RegisterIn(array); }
void UnregisterArray(int32_t handle) { UnregisterIn<ArrayHandle>(handle); }
ArrayHandle* ArrayFromHandle(int32_t handle) { return FindIn<ArrayHandle>(handle); }
int32_t RegisterMatrix(MatrixHandle* matrix) { return RegisterIn(matrix); }
void UnregisterMatrix(int32_t handle) { UnregisterIn<MatrixHandle>(handle); }
MatrixHandle* MatrixFromHandle(int32_t handle) { return FindIn<MatrixHandle>(handle); }

// ---------------------------------------------------------------- signals

void Emit(const Link& link, TData& data) { process.EventHook(link, data); }

void EmitCopy(const Link& link, const TData& data) {
  // The routines work on a local copy, so the caller's record sees neither their marks nor their
  // changes.
  TData copy = data;
  process.EventHook(link, copy);
}

void EmitInteger(const Link& link, int32_t value) {
  TData data;
  MakeInteger(data, value);
  process.EventHook(link, data);
}

void EmitReal(const Link& link, double value) {
  TData data;
  MakeReal(data, value);
  process.EventHook(link, data);
}

void EmitText(const Link& link, std::string_view value) {
  TData data;
  MakeText(data, value);
  process.EventHook(link, data);
}

void EmitNull(const Link& link) {
  TData data;
  process.EventHook(link, data);
}

void Defer(TData& data, const Link& link) { Mark(data, link); }

void DeferValue(TData& data, const Link& link, const TData& value) {
  // The value's `next` comes along with the copy; only `pending` is replaced by the mark.
  if (&data != &value) data = value;
  Mark(data, link);
}

void DeferInteger(TData& data, const Link& link, int32_t value) {
  MakeInteger(data, value);
  Mark(data, link);
}

void DeferReal(TData& data, const Link& link, double value) {
  MakeReal(data, value);
  Mark(data, link);
}

void DeferText(TData& data, const Link& link, std::string_view value) {
  MakeText(data, value);
  Mark(data, link);
}

void DeferNull(TData& data, const Link& link) {
  data.kind = NullKind;
  Mark(data, link);
}

// ---------------------------------------------------------------- reads

std::string PullText(TData& incoming, const Link& link, std::string_view fallback) {
  return PullConverted<std::string>(incoming, link, fallback,
                                    [](const TData& d) { return AsText(d); });
}

int32_t PullInteger(TData& incoming, const Link& link, int32_t fallback) {
  return PullConverted<int32_t>(incoming, link, fallback,
                                [](const TData& d) { return AsInteger(d); });
}

double PullReal(TData& incoming, const Link& link, double fallback) {
  return PullConverted<double>(incoming, link, fallback,
                               [](const TData& d) { return AsReal(d); });
}

void PullValue(TData& incoming, const Link& link, const TData* fallback, TData& result) {
  if (link.IsLinked()) {
    // The answer's `next` is cut so the caller never walks into a chain belonging to the answering
    // element. A Break answer falls through.
    MakeNull(result);
    process.ReadHook(link, result);
    result.next = nullptr;
    if (result.kind != BreakKind) return;
  }
  // Here a default counts whenever its kind is not NULL, so an Integer 0 default is used, unlike
  // in the scalar pulls.
  if (fallback != nullptr && fallback->kind != NullKind) {
    result = *fallback;
    return;
  }
  result = incoming;
  result.next = nullptr;
  // A NULL incoming record is returned as it is and cut from its chain, so later pulls keep
  // getting NULL.
  if (incoming.kind == NullKind) {
    incoming.next = nullptr;
    return;
  }
  Advance(incoming);
}

void PullOrBreak(TData& data, const Link& link) {
  // The answer goes straight into the caller's record without clearing it first. An unlinked point
  // answers Break so the reader falls back.
  if (link.IsLinked())
    process.ReadHook(link, data);
  else
    data.kind = BreakKind;
}

ArrayHandle* PullArray(const Link& link) {
  if (!link.IsLinked()) return nullptr;
  TData answer;
  process.ReadHook(link, answer);
  // Both the kind and a registered handle are needed; a handle that was unregistered gives
  // nullptr.
  return answer.kind == ArrayKind ? ArrayFromHandle(answer.integer) : nullptr;
}

MatrixHandle* PullMatrix(const Link& link) {
  if (!link.IsLinked()) return nullptr;
  TData answer;
  process.ReadHook(link, answer);
  return answer.kind == MatrixKind ? MatrixFromHandle(answer.integer) : nullptr;
}

int32_t PullIntegerPlain(const Link& link) {
  // There is no link check here: with dispatch on, an unlinked point leaves the answer NULL, which
  // converts to 0.
  TData answer;
  process.ReadHook(link, answer);
  return AsInteger(answer);
}

// ---------------------------------------------------------------- life cycle

void EnableDispatch() {
  // The instantiation is chosen here once, so a later observer change must call this again, as
  // SetHopObserver does.
  process.EventHook = process.hopObserver != nullptr ? DispatchEvent<true> : DispatchEvent<false>;
  process.ReadHook = DispatchRead;
}

void SetHopObserver(HopObserver observer, void* context) {
  // With dispatch off the observer is only stored, and the next EnableDispatch picks it up.
  const bool dispatching = process.EventHook != Undelivered;
  process.hopObserver = observer;
  process.hopContext = context;
  if (dispatching) EnableDispatch();
}

void DisableDispatch() {
  process.EventHook = Undelivered;
  process.ReadHook = Undelivered;
}

void AddStartHook(void (*routine)(void*), void* object) {
  process.startList.push_back(StartHook{routine, object});
}

void RunStartHooks() {
  auto& list = process.startList;
  for (size_t i = 0; i < list.size(); ++i) {  // size re-read: late additions run too
    // The hook is copied out because a hook that adds another can reallocate the list.
    StartHook hook = list[i];
    hook.routine(hook.object);
  }
  // The list is cleared and Started set only after every hook ran. ElContainer::Build clears
  // Started around an inner build and calls this again.
  list.clear();
  process.Started = true;
}

void ResetRuntime() {
  DisableDispatch();
  process.hopObserver = nullptr;
  process.hopContext = nullptr;
  process.dispatchDepth = 0;
  process.chainStopped = false;
  process.startList.clear();
  process.Started = false;
}

void ShowDebugText(std::string_view text) {
  CurrentPlatform().ShowMessage(text, "String-Debug");
}

}  // namespace kv
