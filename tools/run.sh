#!/usr/bin/env bash
# Starts Parabola: first checks that there is a display to show it on, then
# installs only what the program needs and builds the program alone (no
# tests, no benchmarks, in a folder of its own), so the first start takes
# only as long as the compiler needs.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  cat >&2 <<MESSAGE
Parabola má okno, a to tu není kde ukázat: chybí grafický displej.
Spusťte tento příkaz v terminálu grafického prostředí, nebo ve virtuálním displeji:
  xvfb-run -a bash tools/run.sh
Graf lze nakreslit i bez okna, do souboru (po sestavení): build-program/desktop/parabola --help
(Parabola needs a graphical display and none is available; start it from a desktop session,
or under a virtual display with: xvfb-run -a bash tools/run.sh)
MESSAGE
  exit 1
fi
bash "$root/tools/setup.sh" --program
cmake -S "$root" -B "$root/build-program" -DPARABOLA_TESTS=OFF -DPARABOLA_BENCHMARKS=OFF >/dev/null
cmake --build "$root/build-program" --target parabola -j "$(nproc)"
exec "$root/build-program/desktop/parabola"
