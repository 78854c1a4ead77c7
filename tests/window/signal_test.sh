#!/usr/bin/env bash
# A windowed game ends on SIGTERM, SIGINT and SIGHUP as on its own quit: within a second, exit status 0,
# the preferences and the window's size saved. Each signal gets a fresh game under Xvfb; the game's
# preferences file is removed while it runs, so finding it again shows the exit saved it. Skips (exit 77)
# without xvfb-run or xdotool.
#   signal_test.sh ORVALEN_BINARY WORK_DIR
set -uo pipefail
inside=0
if [ "${1:-}" = "--inside" ]; then inside=1; shift; fi
game=$1
work=$2
for tool in xvfb-run xdotool; do
  command -v "$tool" >/dev/null 2>&1 || { echo "skipped: $tool is not installed"; exit 77; }
done

# One game, one signal; prints "<exit status> <milliseconds from the signal to the exit>".
one() {
  local signal=$1 data="$work/$1"
  mkdir -p "$data"
  "$game" --data-dir "$data" >"$data/out.log" 2>"$data/err.log" &
  local pid=$!
  local win
  win=$(timeout 10 xdotool search --sync --name '^Orvalen$' | head -n1)
  [ -n "$win" ] || { echo "no-window 0"; kill "$pid"; return; }
  xdotool windowsize --sync "$win" 900 600 2>/dev/null || xdotool windowsize "$win" 900 600
  sleep 1.5  # the start scene has stored the first preferences and the menu runs
  rm -f "$data/preferences.json"
  local start end
  start=$(date +%s%N)
  kill "-$signal" "$pid"
  # A game that ignores the signal is ended after 3 s, so the test fails instead of hanging.
  (sleep 3; kill -KILL "$pid" 2>/dev/null) &
  local watchdog=$!
  wait "$pid"
  local status=$?
  end=$(date +%s%N)
  kill "$watchdog" 2>/dev/null
  echo "$status $(((end - start) / 1000000))"
}

if [ "$inside" -eq 1 ]; then
  for signal in TERM INT HUP; do echo "$signal $(one "$signal")"; done >"$work/results.txt"
  exit 0
fi
rm -rf "$work" && mkdir -p "$work"
xvfb-run -a -s "-screen 0 1280x720x24" "$0" --inside "$game" "$work"
fail=0
while read -r signal status ms; do
  data="$work/$signal"
  if [ "$status" != 0 ]; then echo "FAIL: SIG$signal: exit status $status"; cat "$data/err.log" | tail -5; fail=1; fi
  if [ "$ms" -gt 1000 ]; then echo "FAIL: SIG$signal: the game took $ms ms to end"; fail=1; fi
  [ -s "$data/preferences.json" ] || { echo "FAIL: SIG$signal: the preferences were not saved"; fail=1; }
  grep -q '"width":900' "$data/window.json" 2>/dev/null && grep -q '"height":600' "$data/window.json" ||
    { echo "FAIL: SIG$signal: the window's size was not saved ($(cat "$data/window.json" 2>/dev/null))"; fail=1; }
  echo "SIG$signal: exit $status after $ms ms"
done <"$work/results.txt"
[ -s "$work/results.txt" ] || { echo "FAIL: no results"; fail=1; }
[ "$fail" -eq 0 ] && echo "signal test passed"
exit "$fail"
