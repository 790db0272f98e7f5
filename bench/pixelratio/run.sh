#!/usr/bin/env bash
# Instructions of a painted click on a stepper of the graph window at device
# pixel ratio 2 beside ratio 1, counted by callgrind in the same run:
#   bench/pixelratio/run.sh [build folder] [clicks]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
clicks=${2:-20}
command -v valgrind >/dev/null || { echo "pixelratio: valgrind is not installed" >&2; exit 1; }
cmake --build "$build" -j2 --target pixelratio_click >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

count() {
  QT_QPA_PLATFORM=offscreen QT_SCALE_FACTOR=$1 valgrind --tool=callgrind --callgrind-out-file="$work/out.$1" \
    --collect-atstart=no --toggle-collect='*clickAndPaint*' "$build/bench/pixelratio_click" "$clicks" \
    >/dev/null 2>"$work/log.$1" || { cat "$work/log.$1" >&2; exit 1; }
  sed -n 's/^summary: //p' "$work/out.$1" | head -1
}

one=$(count 1)
two=$(count 2)
awk -v a="$one" -v b="$two" -v n="$clicks" 'BEGIN {
  printf "instructions of a painted stepper click (%d clicks):\n  ratio 1  %.2f M\n  ratio 2  %.2f M\n  ratio 2 / ratio 1  %.2f\n", n, a / n / 1e6, b / n / 1e6, b / a }'
