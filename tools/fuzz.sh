#!/usr/bin/env bash
# Builds the libFuzzer targets (fuzz/) into build-fuzz/ and runs each one on a
# copy of its seed corpus (fuzz/corpus/<target>/); the repository's corpus is
# only read. Ends non-zero when any target crashes, fails a check or hangs.
#
#   tools/fuzz.sh                   a fixed number of inputs per target, about a minute in all
#   tools/fuzz.sh --time SECONDS    each target for SECONDS
#   tools/fuzz.sh --hours HOURS     each target for HOURS (fractions allowed)
#
# Long runs keep their corpus in build-fuzz/work/<target>/corpus, so the next
# long run goes on from there; short runs start from the seeds every time.
# Crash inputs land in build-fuzz/work/<target>/; replay one with
# build-fuzz/fuzz/fuzz_<target> <file>.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build-fuzz
targets=(numbertext equation working engine modeltext)
# Inputs per target in the short run: about 20 seconds each on an idle 2-core machine.
declare -A shortRuns=([numbertext]=1500000 [equation]=240000 [working]=2000 [engine]=6000 [modeltext]=20000)

usage() {
  echo "usage: tools/fuzz.sh [--time SECONDS | --hours HOURS]" >&2
  exit 2
}

seconds=""
case "${1:-}" in
  "") ;;
  --time)
    [[ "${2:-}" =~ ^[0-9]+$ ]] || usage
    seconds=$2 ;;
  --hours)
    [[ "${2:-}" =~ ^[0-9]+([.][0-9]+)?$ ]] || usage
    seconds=$(awk -v hours="$2" 'BEGIN { printf "%d", hours * 3600 }') ;;
  *) usage ;;
esac

bash "$root/tools/build.sh" "$build" -DPARABOLA_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++

failed=()
for target in "${targets[@]}"; do
  work=$build/work/$target
  if [ -z "$seconds" ]; then
    # A fresh copy of the seeds each time, beside the long runs' corpus.
    corpus=$work/short-run
    rm -rf "$corpus"
    limit=(-runs="${shortRuns[$target]}")
  else
    corpus=$work/corpus
    limit=(-max_total_time="$seconds")
  fi
  mkdir -p "$corpus"
  cp -n "$root/fuzz/corpus/$target"/* "$corpus/"
  log=$work/last-run.log
  start=$SECONDS
  # A single input that runs for 30 seconds counts as a hang.
  if "$build/fuzz/fuzz_$target" "${limit[@]}" -timeout=30 -print_final_stats=1 \
      -artifact_prefix="$work/" "$corpus" >"$log" 2>&1; then
    executed=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    echo "fuzz_$target: $executed inputs in $((SECONDS - start)) s, no crash"
  else
    tail -n 60 "$log" >&2
    echo "fuzz_$target FAILED after $((SECONDS - start)) s; full log: $log" >&2
    failed+=("$target")
  fi
done

if ((${#failed[@]})); then
  echo "Fuzzing found faults in: ${failed[*]}" >&2
  exit 1
fi
