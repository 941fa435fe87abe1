# Building for WebAssembly with Debian's emscripten, to run under Node:
#   cmake -S . -B build-wasm -DCMAKE_TOOLCHAIN_FILE=cmake/wasm32-emscripten.cmake
# (with NODE_PATH=/usr/share/nodejs, where Debian's emscripten finds acorn).
# Its long double is a 128-bit format: the build uses the portable extended
# precision.
#
# Every program runs under Node with the real file system (NODERAWFS) and
# Node's environment (wasm32-node-environment.js). The
# settings store writes from a thread of its own: programs are built with
# POSIX threads (Node workers), and main() runs on a thread too
# (PROXY_TO_PTHREAD), so it may wait for the writer the way it does
# elsewhere. C++ exceptions are caught (GoogleTest and the core throw).

# Build-time tools (the resource embedder) and test discovery run under Node;
# Node 20 loads a module from a file only without its fetch.
set(CMAKE_CROSSCOMPILING_EMULATOR node --no-experimental-fetch CACHE STRING
    "How the build runs a program of the target")
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

set(CMAKE_C_FLAGS_INIT "-pthread -fexceptions")
set(CMAKE_CXX_FLAGS_INIT "-pthread -fexceptions")
set(CMAKE_EXE_LINKER_FLAGS_INIT
    "-pthread -fexceptions -sPROXY_TO_PTHREAD -sEXIT_RUNTIME -sNODERAWFS -sALLOW_MEMORY_GROWTH -Wno-pthreads-mem-growth \
     --pre-js ${CMAKE_CURRENT_LIST_DIR}/wasm32-node-environment.js")

# The layers' link checks link a whole library; CMake knows no way for emcc.
set(CMAKE_CXX_LINK_LIBRARY_USING_WHOLE_ARCHIVE
    "LINKER:--whole-archive" "<LINK_ITEM>" "LINKER:--no-whole-archive")
set(CMAKE_CXX_LINK_LIBRARY_USING_WHOLE_ARCHIVE_SUPPORTED TRUE)
