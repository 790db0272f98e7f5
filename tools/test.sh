#!/usr/bin/env bash
# Installs what is missing, builds Parabola and runs every test three times:
# in a plain build, with the software 80-bit arithmetic, and under
# AddressSanitizer and UndefinedBehaviorSanitizer; the model, graph and session tests
# also run built for 64-bit Arm under qemu and for WebAssembly under node, and
# the page over the WebAssembly core runs in headless Chromium. The windows'
# placement is tested once more under a real window manager (openbox).
# Ends non-zero on any failure.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/tools/setup.sh"

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export LSAN_OPTIONS=suppressions=$root/tools/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

bash "$root/tools/build.sh" "$root/build" -DPARABOLA_WERROR=ON
ctest --test-dir "$root/build" --output-on-failure -j "$(nproc)"
# The windows as a real window manager frames and places them, on small screens.
bash "$root/tools/wm_test.sh" "$root/build"
bash "$root/tools/package_check.sh" "$root/build"
# Every test once more with the software 80-bit type in place of the x87's,
# then the model, the graph engine and the session built for 64-bit Arm, under qemu,
# and for WebAssembly, under node.
bash "$root/tools/build.sh" "$root/build-soft" -DPARABOLA_WERROR=ON -DPARABOLA_SOFT_EXTENDED=ON \
  -DPARABOLA_BENCHMARKS=OFF
ctest --test-dir "$root/build-soft" --output-on-failure -j "$(nproc)"
bash "$root/tools/arm64_test.sh" "$root/build-arm64"
bash "$root/tools/wasm_test.sh" "$root/build-wasm"
bash "$root/tools/web_test.sh" "$root/build-wasm"

bash "$root/tools/build.sh" "$root/build-sanitize" -DPARABOLA_WERROR=ON -DPARABOLA_SANITIZE=ON \
  -DPARABOLA_BENCHMARKS=OFF -DCMAKE_BUILD_TYPE=Debug
ctest --test-dir "$root/build-sanitize" --output-on-failure -j "$(nproc)"
bash "$root/tools/fuzz.sh"
echo "All tests passed: plain, with the software 80-bit type, on arm64 under qemu, on wasm32 under node, in Chromium, and under the sanitizers."
