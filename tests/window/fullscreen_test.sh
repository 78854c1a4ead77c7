#!/usr/bin/env bash
# The picture follows the window's drawable size after each fullscreen switch and after a resize: a
# 1280x720 window on a 1920x1080 screen, F11 (the frame fills the screen), F11 again and Alt+Enter
# twice (the frame is the window's 1280x720 again), then a resize to 1000x600. The last frame shown is
# saved and its size read from the PNG's header. Skips (exit 77) without xvfb-run or xdotool.
#   fullscreen_test.sh ORVALEN_BINARY WORK_DIR
set -uo pipefail
inside=0
if [ "${1:-}" = "--inside" ]; then inside=1; shift; fi
game=$1
work=$2
for tool in xvfb-run xdotool python3; do
  command -v "$tool" >/dev/null 2>&1 || { echo "skipped: $tool is not installed"; exit 77; }
done

[ -n "${ORVALEN_SKIP_REAL_TIME:-}" ] && { echo "skipped: a real-time check, and this build runs far slower than real time"; exit 77; }
# One game: the keys given (xdotool key names, "resize" for a resize), then the last frame's size.
one() {
  local name=$1; shift
  local data="$work/$name"
  mkdir -p "$data"
  "$game" --data-dir "$data/data" --size 1280x720 --quit-after 5 --window-screenshot "$data/frame.png" \
    >"$data/out.log" 2>"$data/err.log" &
  local pid=$!
  local win
  win=$(timeout 10 xdotool search --sync --name '^Orvalen$' | head -n1)
  [ -n "$win" ] || { echo "$name no-window"; kill "$pid"; return; }
  sleep 1
  for step in "$@"; do
    if [ "$step" = resize ]; then xdotool windowsize "$win" 1000 600; else xdotool key --window "$win" "$step"; fi
    sleep 0.7
  done
  wait "$pid"
  echo "$name $(python3 -c 'import struct,sys; d=open(sys.argv[1],"rb").read(24); print("%dx%d" % struct.unpack(">II", d[16:24]))' "$data/frame.png" 2>/dev/null || echo none)"
}

if [ "$inside" -eq 1 ]; then
  {
    one once F11
    one twice F11 F11
    one alt-enter-twice alt+Return alt+Return
    one resized F11 F11 resize
  } >"$work/results.txt"
  exit 0
fi
rm -rf "$work" && mkdir -p "$work"
xvfb-run -a -s "-screen 0 1920x1080x24" "$0" --inside "$game" "$work"
fail=0
while read -r name size; do
  case $name in
    once) want=1920x1080 ;;
    twice|alt-enter-twice) want=1280x720 ;;
    resized) want=1000x600 ;;
  esac
  if [ "$size" != "$want" ]; then echo "FAIL: $name: the frame is $size, the window $want"; tail -5 "$work/$name/err.log"; fail=1
  else echo "ok: $name: $size"; fi
done <"$work/results.txt"
[ -s "$work/results.txt" ] || { echo "FAIL: no results"; fail=1; }
exit $fail
