#!/usr/bin/env bash
# Runs the page (web/, built by tools/wasm_test.sh) in Debian's Chromium,
# headless, driven by puppeteer-core from web/package-lock.json, and checks
# the weight of all that the page loads, and runs Lighthouse (mobile profile):
#   tools/web_test.sh [--timing] [wasm build folder]
# It also measures the navigation to the first picture beside a blank page
# (web/tests/navigation.mjs): a reported figure, not a check; --timing takes
# 15 runs for it instead of 5.
# Ends non-zero on any failure.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
timing=false
if [ "${1:-}" = --timing ]; then
  timing=true
  shift
fi
folder=${1:-$root/build-wasm}
# The tests run from another folder: a relative build folder is made absolute.
folder=$(cd "$folder" 2>/dev/null && pwd || echo "$folder")
site=$folder/web/site
tests=$folder/web-tests
start=$SECONDS

if [ ! -f "$site/parabola.wasm" ]; then
  echo "web in Chromium: no page built in $site (run tools/wasm_test.sh first)"
  exit 1
fi

# The pinned driver, outside the source tree.
mkdir -p "$tests"
cp "$root/web/package.json" "$root/web/package-lock.json" "$tests/"
if ! cmp -s "$root/web/package-lock.json" "$tests/node_modules/.package-lock-source" 2>/dev/null; then
  (cd "$tests" && npm ci --ignore-scripts --no-audit --no-fund --loglevel=error)
  cp "$root/web/package-lock.json" "$tests/node_modules/.package-lock-source"
fi
cp "$root"/web/tests/*.mjs "$tests/"

# Everything the page loads, gzipped, within its budget.
budget=$((200 * 1024))
weight=0
for file in index.html app.js core.js style.css parabola.js parabola.wasm manifest.webmanifest icon.svg sw.js; do
  weight=$((weight + $(gzip -9 -c "$site/$file" | wc -c)))
done
echo "web: the page weighs $weight bytes gzipped (budget $budget)"
# Opened from a file the page reads the core's bytes from a script instead,
# as they are on the disk.
file_weight=0
for file in index.html app.js core.js style.css parabola.js parabola.wasm.js icon.svg; do
  file_weight=$((file_weight + $(wc -c <"$site/$file")))
done
echo "web: opened from a file it reads $file_weight bytes"
if ((weight > budget)); then
  echo "web: the page is over its budget of $budget bytes gzipped"
  exit 1
fi

# The worksheet, loaded only when a teacher opens it: its own weight, outside
# the page's budget.
sheet_weight=0
for file in pracovni-list.html sheet.js sheet.css parabola-sheet.js parabola-sheet.wasm; do
  sheet_weight=$((sheet_weight + $(gzip -9 -c "$site/$file" | wc -c)))
done
echo "web: the worksheet weighs $sheet_weight bytes gzipped, loaded when opened"

# The native generator's worksheet texts, as the command line's PDF has
# them, for the worksheet's test to compare with the page's.
check=$folder/check-native
if [ ! -f "$check/CMakeCache.txt" ]; then
  cmake -S "$root/web/check" -B "$check" -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
cmake --build "$check" --target parabola_sheet_texts -j "$(nproc)" >/dev/null

mkdir -p "$folder/web-shots"
status=0
(cd "$tests" && PARABOLA_SITE="$site" PARABOLA_SHOTS="$folder/web-shots" \
  PARABOLA_SHEET_TEXTS="$check/parabola_sheet_texts" node --test page.test.mjs sheet.test.mjs) || status=$?
(cd "$tests" && node lighthouse.mjs "$site") || status=1
(cd "$tests" && node navigation.mjs "$site" "$($timing && echo 15 || echo 5)") || status=1
echo "web in Chromium: $([ "$status" -eq 0 ] && echo passed || echo FAILED) ($((SECONDS - start)) s; screenshots in $folder/web-shots)"
exit "$status"
