// ElStrList: a list of text lines offered to other elements as an array
// value through an ArrayHandle.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/Core.h"
#include "runtime/Scheme.h"

namespace kv {

class ElStrList : public Element {
 public:
  ElStrList() = default;
  ~ElStrList() override;  // unregisters the handle: it reads as none after
  ElStrList(const ElStrList&) = delete;
  ElStrList& operator=(const ElStrList&) = delete;

  // Replaces all lines: the text is cut at each CR, a LF right after a CR
  // belongs to the separator, a lone LF is an ordinary character; a final
  // separator adds no empty line and the empty text gives no lines.
  void SetText(std::string_view text);

  // Value point: an Array value referring to this list's handle, made and
  // registered on the first read; every read gives the same handle.
  // Never Break.
  void AsArray(TData& data, uint16_t index);

  const std::vector<std::string>& Lines() const { return lines_; }

 private:
  // The handle's routines; `owner` is the ElStrList. get and set take the
  // position by AsIndex and do nothing out of range; add appends AsText.
  static void SetItem(void* owner, const TData& position, const TData& value);
  static bool GetItem(void* owner, const TData& position, TData& item);
  static int32_t CountItems(void* owner);
  static void AddItem(void* owner, const TData& value);

  std::vector<std::string> lines_;  // Windows-1251
  ArrayHandle handle_;
  int32_t handleNumber_ = 0;  // 0 until the first AsArray read
};

}  // namespace kv
