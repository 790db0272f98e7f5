#!/usr/bin/env bash
# Builds the model, the graph engine, the session and their tests for
# WebAssembly with Debian's emscripten and runs the tests under node; also
# builds the page's core (web/): tools/wasm_test.sh [build folder]
# Ends non-zero on any failure.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
folder=${1:-$root/build-wasm}
jobs=$(nproc)
start=$SECONDS

# emscripten's JavaScript optimiser loads Debian's acorn from here.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
# The same optimisation as the plain build, without debug info: a quicker build.
cmake -S "$root" -B "$folder" --toolchain "$root/tools/wasm32-emscripten.cmake" \
  -DPARABOLA_CORE_ONLY=ON -DPARABOLA_WERROR=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -DNDEBUG" >/dev/null
if ! cmake --build "$folder" -j "$jobs"; then
  echo "wasm32 under node: the build failed ($((SECONDS - start)) s)"
  exit 1
fi

log=$folder/wasm_ctest.log
status=0
ctest --test-dir "$folder" --output-on-failure --no-tests=error -j "$jobs" 2>&1 | tee "$log" || status=$?
result=$(grep -E "tests passed|No tests were found" "$log" | tail -n 1 || true)
echo "wasm32 under node: ${result:-no test result} ($((SECONDS - start)) s)"
exit "$status"
