#!/usr/bin/env bash
# Starts Parabola: first checks that there is a display to show it on, then
# installs what is missing and builds the program alone (not the tests), so
# the first start takes only as long as the compiler needs.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  cat >&2 <<MESSAGE
Parabola má okno, a to tu není kde ukázat: chybí grafický displej.
Spusťte tento příkaz v terminálu grafického prostředí, nebo ve virtuálním displeji:
  xvfb-run -a bash tools/run.sh
Graf lze nakreslit i bez okna, do souboru (po sestavení): build/ui/parabola --help
(Parabola needs a graphical display and none is available; start it from a desktop session,
or under a virtual display with: xvfb-run -a bash tools/run.sh)
MESSAGE
  exit 1
fi
bash "$root/tools/setup.sh"
cmake -S "$root" -B "$root/build" >/dev/null
cmake --build "$root/build" --target parabola -j "$(nproc)"
exec "$root/build/ui/parabola"
