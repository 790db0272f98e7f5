#!/usr/bin/env bash
# Cross-builds the model, the graph engine and their tests for 64-bit Arm and
# runs the tests under qemu-user: tools/arm64_test.sh [build folder]
# Ends non-zero on any failure.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
folder=${1:-$root/build-arm64}
jobs=$(nproc)
start=$SECONDS

# The same optimisation as the plain build, without debug info: a quicker build.
cmake -S "$root" -B "$folder" --toolchain "$root/tools/aarch64-linux-gnu.cmake" \
  -DPARABOLA_CORE_ONLY=ON -DPARABOLA_WERROR=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -DNDEBUG" >/dev/null
# The configuration holds only the core's test binaries (model, graph, session, worksheet) and what they link.
if ! cmake --build "$folder" -j "$jobs"; then
  echo "arm64 under qemu: the build failed ($((SECONDS - start)) s)"
  exit 1
fi

log=$folder/arm64_ctest.log
status=0
ctest --test-dir "$folder" --output-on-failure --no-tests=error -j "$jobs" 2>&1 | tee "$log" || status=$?
result=$(grep -E "tests passed|No tests were found" "$log" | tail -n 1 || true)
echo "arm64 under qemu: ${result:-no test result} ($((SECONDS - start)) s)"
exit "$status"
