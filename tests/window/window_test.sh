#!/usr/bin/env bash
# The game in a real window under Xvfb: it draws (the last frame shown is not blank), losing and
# regaining focus reach the game ("Application paused" / "Application resumed" in its log), and it
# exits 0 when its time is up, and a damaged window.json is kept aside. Skips (exit 77) without xvfb-run or xdotool.
#   window_test.sh ORVALEN_BINARY WORK_DIR
set -uo pipefail
inside=0
if [ "${1:-}" = "--inside" ]; then inside=1; shift; fi
game=$1
work=$2
for tool in xvfb-run xdotool; do
  command -v "$tool" >/dev/null 2>&1 || { echo "skipped: $tool is not installed"; exit 77; }
done

# Runs inside the virtual display.
inner() {
  set -u
  "$game" --scene Demo --data-dir "$work/data" --quit-after 6 --window-screenshot "$work/window.png" \
    >"$work/out.log" 2>"$work/err.log" &
  local pid=$!
  local win
  win=$(timeout 10 xdotool search --sync --name '^Orvalen$' | head -n1)
  [ -n "$win" ] || { echo "no game window appeared"; kill "$pid"; return 1; }
  xdotool windowfocus --sync "$win"
  sleep 1
  # Focus goes to the root window (there is no window manager): the game loses focus, then gets it back.
  xdotool windowfocus "$(xdotool search --maxdepth 0 --name '' | head -n1)" 2>/dev/null ||
    xdotool windowfocus 0x$(xwininfo -root | awk '/Window id/ {print substr($4, 3)}')
  sleep 1
  xdotool windowfocus "$win"
  wait "$pid"
}
if [ "$inside" -eq 1 ]; then
  inner
  exit $?
fi
rm -rf "$work" && mkdir -p "$work/data"
# A damaged window size from an earlier run: said in one line and kept aside before the new one is saved.
printf '{broken' >"$work/data/window.json"
xvfb-run -a -s "-screen 0 1280x720x24" "$0" --inside "$game" "$work"
status=$?
fail=0
cat "$work/out.log"
if [ "$status" -ne 0 ]; then echo "FAIL: exit status $status"; cat "$work/err.log"; fail=1; fi
grep -q "Application paused" "$work/err.log" || { echo "FAIL: no \"Application paused\" in the log"; fail=1; }
grep -q "Application resumed" "$work/err.log" || { echo "FAIL: no \"Application resumed\" in the log"; fail=1; }
[ -s "$work/window.png" ] || { echo "FAIL: no window screenshot"; fail=1; }
colours=$(sed -n 's/.*window screenshot saved to .*, \([0-9]*\) colours).*/\1/p' "$work/out.log")
if [ -z "$colours" ] || [ "$colours" -lt 16 ]; then echo "FAIL: the window looks blank (${colours:-no} colours)"; fail=1; fi
[ -s "$work/data/window.json" ] || { echo "FAIL: the window size was not remembered"; fail=1; }
[ "$(cat "$work/data/window.json.unreadable" 2>/dev/null)" = "{broken" ] ||
  { echo "FAIL: the damaged window.json was not kept aside"; fail=1; }
grep -q "window.json: not a window size; kept as window.json.unreadable" "$work/err.log" ||
  { echo "FAIL: no line about the damaged window.json"; fail=1; }
[ "$fail" -eq 0 ] && echo "window test passed: ${colours} colours, paused and resumed, exit 0"
exit "$fail"
