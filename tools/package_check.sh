#!/usr/bin/env bash
# Builds the Debian package from a build folder (tools/package_check.sh
# [folder], default build/), unpacks it into a temporary root and checks what
# it installs: the unpacked program answers --version with the project's
# version, its print dialog's module is where it looks, the desktop entry
# starts it, the desktop entry and the AppStream
# file validate, lintian finds no error and the binary is hardened.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
id=cz.parabola.Parabola

cmake --build "$build" --target package -j "$(nproc)" >/dev/null
version=$(sed -n 's/^project(Parabola VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")
deb=$build/parabola_${version}_amd64.deb
unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
dpkg-deb -x "$deb" "$unpacked"

# No display: the command line needs none.
answer=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$unpacked/usr/bin/parabola" --version)
if [ "$answer" != "Parabola $version" ]; then
  echo "package check: --version answered '$answer', not 'Parabola $version'" >&2
  exit 1
fi
entry=$unpacked/usr/share/applications/$id.desktop
command=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$entry")
if [ "$command" != parabola ] || [ ! -x "$unpacked/usr/bin/$command" ]; then
  echo "package check: the desktop entry's Exec '$command' is not the packaged program" >&2
  exit 1
fi
desktop-file-validate "$entry"
# One main category, or menus list the program twice; and the window class
# the program's windows carry (its application name), so that a dock matches
# them to the entry.
main=$(sed -n 's/^Categories=//p' "$entry" | tr ';' '\n' |
  grep -cxE 'AudioVideo|Audio|Video|Development|Education|Game|Graphics|Network|Office|Science|Settings|System|Utility' || true)
if [ "$main" -ne 1 ]; then
  echo "package check: the desktop entry names $main main categories, not one" >&2
  exit 1
fi
if [ "$(sed -n 's/^StartupWMClass=//p' "$entry")" != Parabola ]; then
  echo "package check: the desktop entry's StartupWMClass is not the windows' class Parabola" >&2
  exit 1
fi
# The print dialog's module, where the program looks for it.
module=$(strings -el "$unpacked/usr/bin/parabola" | grep -m1 '^\.\./.*/parabola_print\.so$' || true)
if [ -z "$module" ] || [ ! -f "$unpacked/usr/bin/$module" ]; then
  echo "package check: the print dialog's module is not at usr/bin/$module, where the program looks" >&2
  exit 1
fi
appstreamcli validate --no-net --pedantic "$unpacked/usr/share/metainfo/$id.metainfo.xml" >/dev/null
lintian --fail-on error "$deb" 2>/dev/null
# Debian 12's own start files carry no control-flow protection note, so no
# program linked here can show it; every other protection is required.
hardening-check --nocfprotection --quiet "$unpacked/usr/bin/parabola"
echo "Package $(basename "$deb") checked."
