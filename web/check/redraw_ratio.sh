#!/usr/bin/env bash
# The redraw's cost on wasm32 (under node) against the native x87 build: runs
# web/check's parabola_redraw of both, built by tools/wasm_test.sh, one after
# the other for some rounds, so that both see the same load, and prints per
# picture the median time of each and the median of the rounds' ratios; and,
# as a check on a noisy machine, the shortest batch of all rounds of each and
# their ratio. A measurement, not a test: it never fails on a ratio.
#   web/check/redraw_ratio.sh [rounds] [wasm build folder]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
rounds=${1:-7}
folder=${2:-$root/build-wasm}
native=$folder/check-native/parabola_redraw
wasm=$folder/check-wasm/parabola_redraw.js
for program in "$native" "$wasm"; do
  if [ ! -f "$program" ]; then
    echo "redraw ratio: $program is not built (run tools/wasm_test.sh first)"
    exit 1
  fi
done

results=$(mktemp)
trap 'rm -f "$results"' EXIT
for ((round = 0; round < rounds; ++round)); do
  "$native" | sed "s/^/$round native /" >>"$results"
  node --no-experimental-fetch "$wasm" | sed "s/^/$round wasm /" >>"$results"
done
# Lines: round build picture median shortest (microseconds).
awk -v rounds="$rounds" '
  function median(list,   values, count, i, j, swap) {
    count = split(list, values, " ")
    for (i = 1; i <= count; ++i)
      for (j = i + 1; j <= count; ++j)
        if (values[j] + 0 < values[i] + 0) { swap = values[i]; values[i] = values[j]; values[j] = swap }
    return count % 2 ? values[(count + 1) / 2] : (values[count / 2] + values[count / 2 + 1]) / 2
  }
  {
    time[$1, $2, $3] = $4
    if (!(($2, $3) in best) || $5 < best[$2, $3]) best[$2, $3] = $5
    if (!($3 in seen)) { seen[$3] = 1; order[++pictures] = $3 }
  }
  END {
    for (p = 1; p <= pictures; ++p) {
      name = order[p]; natives = ""; wasms = ""; ratios = ""
      for (r = 0; r < rounds; ++r) {
        natives = natives " " time[r, "native", name]
        wasms = wasms " " time[r, "wasm", name]
        ratios = ratios " " time[r, "wasm", name] / time[r, "native", name]
      }
      printf "redraw %s: native %.1f us, wasm32 %.1f us, %.2fx (medians of %d rounds); shortest %.1f and %.1f us, %.2fx\n",
        name, median(natives), median(wasms), median(ratios), rounds, best["native", name], best["wasm", name],
        best["wasm", name] / best["native", name]
    }
  }' "$results"
