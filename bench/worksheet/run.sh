#!/usr/bin/env bash
# The 40-exercise worksheet beside one command-line picture: CPU time (user +
# system) and peak resident memory, medians of alternating runs, their
# ratios; the PDF's size and the images in it. Given a second program (an
# earlier build), the same figures for it, before and after.
#   bench/worksheet/run.sh [program] [runs] [earlier program]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
program=${1:-$root/build/ui/parabola}
runs=${2:-9}
earlier=${3:-}
[ -x "$program" ] || { echo "worksheet: no program at $program" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8

# CPU seconds and peak kilobytes of one run, to the microsecond (GNU time
# counts hundredths, too coarse for one picture).
measure() {
  python3 -c '
import resource, subprocess, sys
subprocess.run(sys.argv[1:], check=True, stdout=subprocess.DEVNULL)
use = resource.getrusage(resource.RUSAGE_CHILDREN)
print("%.4f %d" % (use.ru_utime + use.ru_stime, use.ru_maxrss))' "$@"
}

median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

report() {
  local name=$1 binary=$2
  : >"$work/sheet" ; : >"$work/picture"
  for _ in $(seq "$runs"); do
    measure "$binary" --pracovni-list 40 --seed 1 -o "$work/list.pdf" >>"$work/sheet"
    measure "$binary" -a 1 -b=-5 -c 6 --pruseciky --hodnoty-pruseciku --vrchol --hodnoty-vrcholu --diskriminant \
      -o "$work/graf.png" >>"$work/picture"
  done
  local sheetCpu sheetPeak pictureCpu picturePeak images
  sheetCpu=$(cut -d' ' -f1 "$work/sheet" | median)
  sheetPeak=$(cut -d' ' -f2 "$work/sheet" | median)
  pictureCpu=$(cut -d' ' -f1 "$work/picture" | median)
  picturePeak=$(cut -d' ' -f2 "$work/picture" | median)
  images=$(pdfimages -list "$work/list.pdf" | tail -n +3 | wc -l)
  printf '%s: worksheet %s s, %s KiB peak, %s bytes, %s images; picture %s s, %s KiB peak\n' "$name" \
    "$sheetCpu" "$sheetPeak" "$(stat -c %s "$work/list.pdf")" "$images" "$pictureCpu" "$picturePeak"
  awk -v a="$sheetCpu" -v b="$pictureCpu" -v c="$sheetPeak" -v d="$picturePeak" \
    'BEGIN { printf "  worksheet / picture: CPU %.2fx (target <= 3), peak memory %.2fx (target <= 2)\n", a / b, c / d }'
}

report now "$program"
[ -z "$earlier" ] || report earlier "$earlier"
