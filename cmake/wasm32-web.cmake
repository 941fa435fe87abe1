# Building the browser front end with Debian's emscripten:
#   cmake -S . -B build-web -DCMAKE_TOOLCHAIN_FILE=cmake/wasm32-web.cmake -DKVALON_WEB=ON
# (with NODE_PATH=/usr/share/nodejs, where Debian's emscripten finds acorn).
# scripts/build-web.sh does that and fills dist/web.
#
# One thread: a page gets threads only when its server sends the
# cross-origin isolation headers, and any static server must do. The
# settings store then writes at once on the page's thread. C++ exceptions
# are caught (the formula parser throws).

# Build-time tools (the resource embedder) run under Node; Node 20 loads a
# module from a file only without its fetch.
set(CMAKE_CROSSCOMPILING_EMULATOR node --no-experimental-fetch CACHE STRING
    "How the build runs a program of the target")
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

set(CMAKE_C_FLAGS_INIT "-fexceptions")
set(CMAKE_CXX_FLAGS_INIT "-fexceptions")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-fexceptions")

set(CMAKE_CXX_LINK_LIBRARY_USING_WHOLE_ARCHIVE
    "LINKER:--whole-archive" "<LINK_ITEM>" "LINKER:--no-whole-archive")
set(CMAKE_CXX_LINK_LIBRARY_USING_WHOLE_ARCHIVE_SUPPORTED TRUE)
