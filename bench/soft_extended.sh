#!/usr/bin/env bash
# The redraw with the software 80-bit type beside the x87's: builds
# redraw_bench in both (build/ and build-soft/, or the folders given) and runs
# the two alternately, so that both see the same load; prints each picture's
# median and the ratio of the software type to the x87.
#   bench/soft_extended.sh [native folder] [software folder] [rounds]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
native=${1:-$root/build}
soft=${2:-$root/build-soft}
rounds=${3:-5}
cmake -S "$root" -B "$native" -DPARABOLA_BENCHMARKS=ON >/dev/null
cmake -S "$root" -B "$soft" -DPARABOLA_BENCHMARKS=ON -DPARABOLA_SOFT_EXTENDED=ON >/dev/null
cmake --build "$native" -j2 --target redraw_bench >/dev/null
cmake --build "$soft" -j2 --target redraw_bench >/dev/null

results=$(mktemp)
trap 'rm -f "$results"' EXIT
for ((round = 0; round < rounds; ++round)); do
  for build in native soft; do
    folder=$native
    [ "$build" = soft ] && folder=$soft
    "$folder/bench/redraw_bench" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
      --benchmark_format=csv 2>/dev/null | grep '_median"' | sed "s/^/$build,/" >>"$results"
  done
done
# CSV: build,"name/repeats:N_median",iterations,real_time,cpu_time,...
awk -F, '
  { split($2, parts, "/"); name = substr(parts[1], 2); unit = $6; gsub(/"/, "", unit); time[$1 "," name] = time[$1 "," name] " " $5; names[name] = 1 }
  function median(list,   values, count, i, j, swap) {
    count = split(list, values, " ")
    for (i = 1; i <= count; ++i) for (j = i + 1; j <= count; ++j)
      if (values[j] + 0 < values[i] + 0) { swap = values[i]; values[i] = values[j]; values[j] = swap }
    return count % 2 ? values[(count + 1) / 2] : (values[count / 2] + values[count / 2 + 1]) / 2
  }
  END {
    printf "%-30s %12s %12s %7s\n", "picture (median of medians)", "x87 (" unit ")", "software", "ratio"
    for (name in names) {
      n = median(time["native," name]); s = median(time["soft," name])
      printf "%-30s %12.0f %12.0f %7.2f\n", name, n, s, s / n
    }
  }' "$results"
