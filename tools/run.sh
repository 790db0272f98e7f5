#!/usr/bin/env bash
# Installs what is missing, builds Parabola and starts it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/tools/setup.sh"
bash "$root/tools/build.sh" "$root/build" -DPARABOLA_BENCHMARKS=OFF
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "Parabola needs a graphical display and none is available; run it under a virtual one with: xvfb-run -a $root/build/ui/parabola" >&2
  exit 1
fi
exec "$root/build/ui/parabola"
