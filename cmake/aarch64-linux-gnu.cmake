# Cross-compiling for 64-bit ARM Linux with Debian's g++-aarch64-linux-gnu,
# everything linked statically, so qemu-aarch64 runs the programs without an
# ARM system root. ARM has no x87 long double: the build uses the portable
# extended precision.
#   cmake -S . -B build-arm64 -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

set(KVALON_CROSS aarch64-linux-gnu)
set(CMAKE_C_COMPILER ${KVALON_CROSS}-gcc)
set(CMAKE_CXX_COMPILER ${KVALON_CROSS}-g++)

list(APPEND CMAKE_FIND_ROOT_PATH /usr/${KVALON_CROSS})  # after any given with -D
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# Build-time tools (the resource embedder) and test discovery run under qemu.
find_program(KVALON_QEMU qemu-aarch64)
if(KVALON_QEMU)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${KVALON_QEMU})
endif()
