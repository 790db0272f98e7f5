#!/usr/bin/env bash
# Runs the window tests that need a real window manager: for each small
# screen, an Xvfb of that size with openbox on it, and the windows test
# binary on the xcb platform; then the tests of what a screen reader hears,
# on a session bus with the accessibility bus switched on.
# tools/wm_test.sh <build folder>
# Fails when a test fails or is skipped (a skip here means no frames came).
set -euo pipefail
build=$1
binary="$build/tests/desktop/windows_tests"
filter='WindowManagerTest.*'

for tool in Xvfb openbox dbus-run-session; do
  command -v "$tool" >/dev/null || { echo "wm_test: $tool is not installed" >&2; exit 1; }
done

server=""
manager=""
runtime=$(mktemp -d)
cleanup() {
  [ -n "$manager" ] && kill "$manager" 2>/dev/null && wait "$manager" 2>/dev/null
  [ -n "$server" ] && kill "$server" 2>/dev/null && wait "$server" 2>/dev/null
  rm -rf "$runtime"
  return 0
}
trap cleanup EXIT

# Runs the test binary with the given filter under the given command prefix;
# fails, with the output and `why`, when a test fails, is skipped, or none ran.
run_tests() {
  local filter=$1 why=$2
  shift 2
  local output
  output=$("$@" "$binary" --gtest_filter="$filter" 2>&1) || {
    echo "$output"
    exit 1
  }
  echo "$output" | grep -E '^\[ +(OK|SKIPPED|FAILED) +\]' || true
  if echo "$output" | grep -q '^\[  SKIPPED \]' || ! echo "$output" | grep -q '^\[       OK \]'; then
    echo "$output"
    echo "wm_test: $why" >&2
    exit 1
  fi
}

for screen in 1024x600 1280x720; do
  # The first free display number from 90 on; Xvfb writes the one it took.
  Xvfb -displayfd 3 -screen 0 "${screen}x24" -nolisten tcp 3>"$runtime/display" 2>"$runtime/xvfb.log" &
  server=$!
  for _ in $(seq 50); do [ -s "$runtime/display" ] && break; sleep 0.1; done
  [ -s "$runtime/display" ] || { cat "$runtime/xvfb.log" >&2; echo "wm_test: Xvfb did not start" >&2; exit 1; }
  export DISPLAY=":$(cat "$runtime/display")"

  # openbox with its defaults, and none of this user's configuration.
  XDG_CONFIG_HOME="$runtime/config" openbox --sm-disable >"$runtime/openbox.log" 2>&1 &
  manager=$!
  # Up once it has claimed the screen (the supporting-window check).
  for _ in $(seq 50); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.1
  done

  echo "wm_test: ${screen} with openbox on ${DISPLAY}"
  run_tests "$filter" "nothing ran or skipped on ${screen} (did the window manager frame the windows?)" \
    env QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$runtime"

  kill "$manager"; wait "$manager" 2>/dev/null || true; manager=""
  kill "$server"; wait "$server" 2>/dev/null || true; server=""
  rm -f "$runtime/display"
done

# What a screen reader hears: Qt talks to the accessibility bus only while
# the bus says that assistive technology is on.
cat >"$runtime/heard.sh" <<'SCRIPT'
dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.freedesktop.DBus.Properties.Set \
  string:org.a11y.Status string:IsEnabled variant:boolean:true >/dev/null
exec "$@"
SCRIPT
echo "wm_test: what a screen reader hears"
run_tests 'AccessibilityTest.EachChangedResultIsAnnouncedOnce' "the accessibility bus did not listen" \
  env XDG_RUNTIME_DIR="$runtime" QT_QPA_PLATFORM=xcb dbus-run-session -- xvfb-run -a bash "$runtime/heard.sh"
