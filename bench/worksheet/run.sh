#!/usr/bin/env bash
# The 40-exercise worksheet beside one command-line picture: CPU time (user +
# system) and peak resident memory, medians of alternating runs, their
# ratios; the PDF's size and the images in it. Given a second program (an
# earlier build), the same figures for it, before and after.
#   bench/worksheet/run.sh [program] [runs] [earlier program]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
program=${1:-$root/build/desktop/parabola}
runs=${2:-9}
earlier=${3:-}
[ -x "$program" ] || { echo "worksheet: no program at $program" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8

# Alternating runs in one Python process: the CPU time (user + system) of
# each child from the rusage deltas, to the microsecond (GNU time counts
# hundredths, too coarse for one picture); the peak of each from wait4.
report() {
  local name=$1 binary=$2
  python3 - "$name" "$binary" "$runs" "$work" <<'PYTHON'
import os, statistics, subprocess, sys
name, binary, runs, work = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4]
sheet = [binary, "--pracovni-list", "40", "--seed", "1", "-o", f"{work}/list.pdf"]
picture = [binary, "-a", "1", "-b=-5", "-c", "6", "--pruseciky", "--hodnoty-pruseciku", "--vrchol",
           "--hodnoty-vrcholu", "--diskriminant", "-o", f"{work}/graf.png"]
def run(command):
    child = subprocess.Popen(command, stdout=subprocess.DEVNULL)
    _, status, use = os.wait4(child.pid, 0)
    if status != 0:
        sys.exit(f"worksheet: {command} failed")
    return use.ru_utime + use.ru_stime, use.ru_maxrss
times = {"sheet": [], "picture": []}
for _ in range(runs):
    times["sheet"].append(run(sheet))
    times["picture"].append(run(picture))
cpu = {k: statistics.median(t for t, _ in v) for k, v in times.items()}
peak = {k: statistics.median(m for _, m in v) for k, v in times.items()}
images = subprocess.run(["pdfimages", "-list", f"{work}/list.pdf"], capture_output=True, text=True).stdout
images = len(images.strip().splitlines()) - 2
size = os.path.getsize(f"{work}/list.pdf")
print(f"{name}: worksheet {cpu['sheet'] * 1000:.1f} ms CPU, {peak['sheet']:.0f} KiB peak, {size} bytes, {images} images;"
      f" picture {cpu['picture'] * 1000:.1f} ms CPU, {peak['picture']:.0f} KiB peak")
print(f"  worksheet / picture: CPU {cpu['sheet'] / cpu['picture']:.2f}x (target <= 3),"
      f" peak memory {peak['sheet'] / peak['picture']:.2f}x (target <= 2)")
PYTHON
}

report now "$program"
[ -z "$earlier" ] || report earlier "$earlier"
