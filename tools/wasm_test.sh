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
# The same optimisation as the plain build, without debug info: a quicker
# build. wasm32 passes the 80-bit numbers between functions through memory,
# where x86-64 has them in registers; a higher inlining threshold puts more of
# the checked arithmetic into the engine's functions, with the numbers in
# locals (web/check/CMakeLists.txt has the same flags).
wasm_flags="-O2 -DNDEBUG -mllvm -inline-threshold=1000"
cmake -S "$root" -B "$folder" --toolchain "$root/tools/wasm32-emscripten.cmake" \
  -DPARABOLA_CORE_ONLY=ON -DPARABOLA_WERROR=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=$wasm_flags" >/dev/null
if ! cmake --build "$folder" -j "$jobs"; then
  echo "wasm32 under node: the build failed ($((SECONDS - start)) s)"
  exit 1
fi

log=$folder/wasm_ctest.log
status=0
ctest --test-dir "$folder" --output-on-failure --no-tests=error -j "$jobs" 2>&1 | tee "$log" || status=$?
result=$(grep -E "tests passed|No tests were found" "$log" | tail -n 1 || true)
echo "wasm32 under node: ${result:-no test result} ($((SECONDS - start)) s)"

# The same seeded cases through the session natively (x87) and on wasm32:
# every text the windows show must be the same, byte for byte.
check=$folder/check
cmake -S "$root/web/check" -B "$check-native" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake -S "$root/web/check" -B "$check-wasm" --toolchain "$root/tools/wasm32-emscripten.cmake" \
  -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$check-native" -j "$jobs" >/dev/null
cmake --build "$check-wasm" -j "$jobs" >/dev/null
"$check-native/parabola_cases" >"$check-native/cases.txt"
node --no-experimental-fetch "$check-wasm/parabola_cases.js" >"$check-wasm/cases.txt"
cases=$(wc -l <"$check-native/cases.txt")
if ((cases < 1000)) || ! cmp "$check-native/cases.txt" "$check-wasm/cases.txt"; then
  diff "$check-native/cases.txt" "$check-wasm/cases.txt" | head -n 20 || true
  echo "wasm32 against native x87: the results differ (of $cases cases)"
  status=1
else
  echo "wasm32 against native x87: the same texts in all $cases cases"
fi

# The redraw's cost on wasm32 against the native x87 one: a measurement, not a
# test (web/check/redraw_ratio.sh takes more rounds).
bash "$root/web/check/redraw_ratio.sh" 3 "$folder"
exit "$status"
