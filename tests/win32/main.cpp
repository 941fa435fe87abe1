// The native view tests: GoogleTest on the thread that owns the windows,
// with the library started as the program starts it.
#include <windows.h>

#include <gtest/gtest.h>

#include "win32/FrontEnd.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  kv::PrepareWin32();
  return RUN_ALL_TESTS();
}
