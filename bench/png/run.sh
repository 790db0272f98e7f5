#!/usr/bin/env bash
# One command-line PNG and a batch of 20 beside gnuplot 5 (pngcairo, the same
# 1002 x 641 size, the same parabola with its axes and marked points), in one
# hyperfine run; prints the per-picture ratios of CPU time (user + system)
# and of wall time. gnuplot and hyperfine are for measuring only:
#   apt-get install --no-install-recommends gnuplot-nox hyperfine
#   bench/png/run.sh [program] [runs]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
program=${1:-$root/build/desktop/parabola}
runs=${2:-30}
for tool in gnuplot hyperfine; do
  command -v $tool >/dev/null || { echo "png: $tool is not installed" >&2; exit 1; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export LC_ALL=C.UTF-8

options='-a 1 -b=-5 -c 6 --pruseciky --hodnoty-pruseciku --vrchol --hodnoty-vrcholu --diskriminant'
for index in $(seq 20); do echo "$options -o $work/batch-$index.png"; done >"$work/batch.txt"

# gnuplot's picture: the curve, both axes with ticks, the roots and the
# vertex marked and labelled, a title.
plot() {
  cat <<GNUPLOT
set terminal pngcairo size 1002,641 font "Liberation Sans,10"
set xzeroaxis; set yzeroaxis; set xtics axis; set ytics axis; set mxtics 10; set mytics 10
set xrange [-0.8:5.8]; set yrange [-1.5:7.5]; set samples 1002; unset key
set title "y = x^2 - 5 x + 6" left
set label "2" at 2,0 point pt 7 ps 1.2 lc rgb "red" offset 0.5,-0.5
set label "3" at 3,0 point pt 7 ps 1.2 lc rgb "red" offset 0.5,-0.5
set label "2,5; -0,25" at 2.5,-0.25 point pt 7 ps 1.2 lc rgb "red" offset 0.5,-0.5
GNUPLOT
}
{ plot; echo "set output '$work/gnuplot.png'"; echo 'plot x**2 - 5*x + 6 lc rgb "blue"'; } >"$work/one.gp"
{ plot; for index in $(seq 20); do
    echo "set output '$work/gnuplot-$index.png'"; echo 'plot x**2 - 5*x + 6 lc rgb "blue"'
  done; } >"$work/twenty.gp"

hyperfine --shell=none --warmup 3 --runs "$runs" --export-json "$work/times.json" \
  --command-name parabola-one "$program $options -o $work/one.png" \
  --command-name gnuplot-one "gnuplot $work/one.gp" \
  --command-name parabola-batch "$program --davka $work/batch.txt" \
  --command-name gnuplot-twenty "gnuplot $work/twenty.gp" >&2

python3 - "$work/times.json" <<'PYTHON'
import json, sys
results = {r["command"]: r for r in json.load(open(sys.argv[1]))["results"]}
cpu = {name: r["user"] + r["system"] for name, r in results.items()}
wall = {name: r["median"] for name, r in results.items()}
def line(what, ours, theirs, per, target):
    print(f"{what}: CPU {cpu[ours] / per * 1000:.1f} ms against {cpu[theirs] / per * 1000:.1f} ms = "
          f"{cpu[ours] / cpu[theirs]:.2f}x (target <= {target}); wall (medians) {wall[ours] / wall[theirs]:.2f}x")
line("one PNG", "parabola-one", "gnuplot-one", 1, 0.8)
line("a picture in a batch of 20", "parabola-batch", "gnuplot-twenty", 20, 0.4)
PYTHON
