#!/usr/bin/env bash
# Installs what is missing, builds Parabola and runs every test twice: once in
# a plain build, once under AddressSanitizer and UndefinedBehaviorSanitizer.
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
bash "$root/tools/package_check.sh" "$root/build"

bash "$root/tools/build.sh" "$root/build-sanitize" -DPARABOLA_WERROR=ON -DPARABOLA_SANITIZE=ON \
  -DPARABOLA_BENCHMARKS=OFF -DCMAKE_BUILD_TYPE=Debug
ctest --test-dir "$root/build-sanitize" --output-on-failure -j "$(nproc)"
bash "$root/tools/fuzz.sh"
echo "All tests passed, plain and under the sanitizers."
