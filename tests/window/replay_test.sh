#!/usr/bin/env bash
# A replay in a window plays the recorded run at real speed: after 4 s of the forest replay the hero has
# run (the level reports progress above 0), and --scenario in a window is refused with one line.
# Skips (exit 77) without xvfb-run.
#   replay_test.sh ORVALEN_BINARY WORK_DIR REPLAY_FILE
set -uo pipefail
game=$1
work=$2
replay=$3
command -v xvfb-run >/dev/null 2>&1 || { echo "skipped: xvfb-run is not installed"; exit 77; }
[ -n "${ORVALEN_SKIP_REAL_TIME:-}" ] && { echo "skipped: a real-time check, and this build runs far slower than real time"; exit 77; }
rm -rf "$work" && mkdir -p "$work"
fail=0
xvfb-run -a -s "-screen 0 1280x720x24" "$game" --replay "$replay" --data-dir "$work/data" --quit-after 4 \
  >"$work/out.log" 2>"$work/err.log"
status=$?
cat "$work/out.log"
[ "$status" -eq 0 ] || { echo "FAIL: exit status $status"; tail -5 "$work/err.log"; fail=1; }
progress=$(sed -n 's/^orvalen: progress \([0-9]*\)%.*/\1/p' "$work/out.log")
if [ -z "$progress" ] || [ "$progress" -lt 1 ] || [ "$progress" -gt 30 ]; then
  echo "FAIL: after 4 s of the replay the level should report a progress of 1% to 30% (it runs, at real speed) (saw ${progress:-none})"
  fail=1
fi
timeout 10 "$game" --scenario tests/scenarios/pause.scn --data-dir "$work/data" >"$work/scenario.out" 2>"$work/scenario.err"
status=$?
[ "$status" -eq 2 ] && grep -q -- "--headless --scenario" "$work/scenario.err" ||
  { echo "FAIL: --scenario in a window: exit $status, $(cat "$work/scenario.err")"; fail=1; }
[ "$fail" -eq 0 ] && echo "replay test passed: progress ${progress}% after 4 s"
exit "$fail"
