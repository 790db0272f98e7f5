#!/usr/bin/env bash
# Time to the main window mapped and resident memory at that moment, for
# Parabola beside a plain Qt window with fifty controls, alternating, on a
# fresh Xvfb display without a window manager.
#   bench/startup/run.sh [build folder] [runs]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
runs=${2:-21}
cmake --build "$build" -j2 --target parabola plain_window startup_probe >/dev/null
unset QT_QPA_PLATFORM WAYLAND_DISPLAY
export LANG=cs_CZ.UTF-8
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
xvfb-run -a -s "-screen 0 1280x1024x24" "$build/bench/startup_probe" "$runs" "$build/desktop/parabola" "$build/bench/plain_window"
