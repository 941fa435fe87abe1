# Cross-compiling for 64-bit Windows with Debian's MinGW-w64 (POSIX threads
# variant, so std::thread and std::mutex work). Everything is linked
# statically: the .exe needs no DLL beside it. Its long double is the x87
# 80-bit format the number routines need.
#   cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(KVALON_MINGW x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${KVALON_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${KVALON_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${KVALON_MINGW}-windres)

list(APPEND CMAKE_FIND_ROOT_PATH /usr/${KVALON_MINGW})  # after any given with -D
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# Build-time tools (the resource embedder) are Windows programs too; they
# run under Wine.
find_program(KVALON_WINE wine)
if(KVALON_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${KVALON_WINE})
endif()
