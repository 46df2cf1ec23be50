#!/usr/bin/env bash
# The real game's peak resident memory under Xvfb on every path around a race: for each path the
# game is started anew (sharp, full screen), driven by key presses from its title, raced for
# SECONDS seconds with A held, and its VmHWM read (MB here are 1,048,576 bytes).
# Usage: bench/screens.sh BUILD_DIR [SCREEN [SECONDS [PATH...]]] (run from the repository root),
#   e.g. bench/screens.sh build 3840x2160 20; the paths are those of PATHS below
set -u
build=$1 screen=${2:-3840x2160} seconds=${3:-20}
shift $(($# < 3 ? $# : 3))
game=$(realpath "$build/tolvo-racer")
# the end-to-end tests' helpers: a work folder, and Xvfb with a window manager (start_x)
source "$(dirname "$0")/../tests/e2e/lib.sh"
start_x "$screen"
export SDL_AUDIODRIVER=dummy
PATHS=(race settings records pause view picture fullscreen every)
LOADED=6 # seconds for the title and its finer pictures to be ready at 3840x2160

keys() { for k in "$@"; do press "$win" "$k"; done; }
# the settings screen opened on the title, a moment shown, and left
settings() { keys o; sleep 2; keys BackSpace; }
records() { keys r; sleep 2; keys BackSpace; }
# the view's line (three up from the first, round the foot) changed and changed back
view() { keys o Up Up Up Right; sleep 3; keys Right; sleep 3; keys BackSpace; }
# the picture's line (four up) to classic and back to sharp
picture() { keys o Up Up Up Up Right; sleep 3; keys Right; sleep 4; keys BackSpace; }
fullscreen() { keys F1; sleep 3; keys F1; sleep 3; }
# a race of SECONDS seconds with A held, from the title; `pause` pauses it halfway a while
race() {
  xdotool windowfocus --sync "$win"
  xdotool keydown a
  sleep $((4 + seconds / 2)) # the countdown, and half the race
  if [ "${1:-}" = pause ]; then
    xdotool keyup a
    keys p
    sleep 3
    keys p
    xdotool keydown a
  fi
  sleep $((seconds - seconds / 2))
  xdotool keyup a
}
every() { settings; records; view; picture; fullscreen; race pause; }

for path in "${@:-${PATHS[@]}}"; do
  "$game" --sharp --fullscreen 2>/dev/null &
  pid=$!
  win=$(find_window)
  sleep $LOADED
  case $path in
  race) race ;;
  pause) race pause ;;
  every) every ;;
  *) "$path"; race ;;
  esac
  echo "$path, window $(window_size "$win"), load average $(cut -d' ' -f1 /proc/loadavg):" \
    "peak resident memory $(awk '/VmHWM/ {printf "%.1f", $2 / 1024}' "/proc/$pid/status") MB"
  kill -TERM "$pid"
  wait "$pid"
done
