#!/usr/bin/env bash
# Instructions from the start of the process to the end of its first paint
# (the first flush of a window's backing store), for Parabola beside a plain
# Qt window with fifty controls, counted by callgrind on a fresh Xvfb display:
#   bench/startup/first_paint.sh [build folder] [runs]
# Prints each program's median and their ratio.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
runs=${2:-3}
command -v valgrind >/dev/null || { echo "first_paint: valgrind is not installed" >&2; exit 1; }
cmake --build "$build" -j2 --target parabola plain_window >/dev/null
unset QT_QPA_PLATFORM WAYLAND_DISPLAY
export LANG=cs_CZ.UTF-8
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# One count: callgrind writes a profile when the first flush returns; the
# program is stopped then.
count() {
  local program=$1 out="$work/callgrind.out"
  rm -f "$out".*
  xvfb-run -a -s "-screen 0 1280x1024x24" \
    valgrind --tool=callgrind --callgrind-out-file="$out.%p" --dump-after='QBackingStore::flush*' \
    --dump-instr=no --compress-strings=no "$program" >/dev/null 2>"$work/log" &
  local runner=$! first=""
  for _ in $(seq 600); do
    first=$(ls "$out".*.1 2>/dev/null | head -1 || true)
    [ -n "$first" ] && break
    sleep 0.1
  done
  pkill -f "callgrind-out-file=$out" 2>/dev/null || true
  wait "$runner" 2>/dev/null || true
  [ -n "$first" ] || { echo "first_paint: no paint from $program" >&2; cat "$work/log" >&2; exit 1; }
  sed -n 's/^summary: //p' "$first" | head -1
}

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

: >"$work/parabola"
: >"$work/plain"
for _ in $(seq "$runs"); do
  count "$build/desktop/parabola" >>"$work/parabola"
  count "$build/bench/plain_window" >>"$work/plain"
done
parabola=$(median <"$work/parabola")
plain=$(median <"$work/plain")
awk -v a="$parabola" -v b="$plain" 'BEGIN {
  printf "instructions to the first paint (median):\n  Parabola      %.1f M\n  plain window  %.1f M\n  ratio         %.2f\n", a / 1e6, b / 1e6, a / b }'
