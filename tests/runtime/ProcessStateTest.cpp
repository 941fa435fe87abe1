// The one reset: it frees the main scheme with dispatch off, runs what the
// layers above registered, and leaves the runtime as before building.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/Core.h"
#include "runtime/Platform.h"
#include "runtime/ProcessState.h"
#include "runtime/Scheme.h"
#include "support/RecordingPlatform.h"

namespace kv {
namespace {

std::vector<std::string> steps;

void ResetFirst() { steps.push_back("first"); }
void ResetSecond() { steps.push_back("second"); }

// Notes whether a signal could still be delivered when it is freed.
struct WatchedElement : Element {
  ~WatchedElement() override {
    steps.push_back(process.EventHook == Undelivered ? "freed, dispatch off" : "freed, dispatch on");
  }
};

struct WatchedScheme : Scheme {
  WatchedScheme() { Add<WatchedElement>(); }
};

void NoStart(void*) {}

TEST(ProcessState, ResetPutsEverythingBackInOrder) {
  static const bool registered =
      RegisterReset(&ResetFirst) && RegisterReset(&ResetSecond) && RegisterReset(&ResetFirst);
  ASSERT_TRUE(registered);
  steps.clear();

  test::RecordingPlatform platform;
  SetPlatform(&platform);
  process.mainScheme = std::make_unique<WatchedScheme>();
  AddStartHook(NoStart, nullptr);
  EnableDispatch();
  RunStartHooks();
  AddStartHook(NoStart, nullptr);

  ResetProcess();
  // The main scheme goes first, with dispatch already off; the registered
  // routines run last registered first, each once.
  EXPECT_EQ(steps, (std::vector<std::string>{"freed, dispatch off", "second", "first"}));
  EXPECT_EQ(process.mainScheme, nullptr);
  EXPECT_EQ(process.EventHook, Undelivered);
  EXPECT_EQ(process.ReadHook, Undelivered);
  EXPECT_FALSE(process.Started);
  EXPECT_TRUE(process.startList.empty());
  EXPECT_NE(&CurrentPlatform(), &platform);

  steps.clear();
  ResetProcess();  // nothing left to free: only the registered routines
  EXPECT_EQ(steps, (std::vector<std::string>{"second", "first"}));
}

TEST(ProcessState, ResetKeepsTheHandlesOfLiveArrays) {
  ArrayHandle array;
  int32_t handle = RegisterArray(&array);
  ResetProcess();
  EXPECT_EQ(ArrayFromHandle(handle), &array);
  UnregisterArray(handle);
  EXPECT_EQ(ArrayFromHandle(handle), nullptr);
}

}  // namespace
}  // namespace kv
