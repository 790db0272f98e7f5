# Build for WebAssembly with Debian's emscripten; the test binaries run under
# node. The model, the graph engine and the session build as they are; the
# page's binding (web/) links them.
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

# Without this flag emscripten compiles exceptions away: a throw aborts, and
# the arithmetic faults that the program reports are never caught.
string(APPEND CMAKE_CXX_FLAGS_INIT " -fwasm-exceptions")
string(APPEND CMAKE_EXE_LINKER_FLAGS_INIT " -fwasm-exceptions -sALLOW_MEMORY_GROWTH=1")

# ctest and gtest_discover_tests start every test binary through this. Node 18
# and newer fetch the .wasm file with fetch(), which has no file: URLs; the
# flag makes the loader read it from the disk.
find_program(PARABOLA_NODE node REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${PARABOLA_NODE} --no-experimental-fetch CACHE STRING "" FORCE)
