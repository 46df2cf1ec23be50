#!/usr/bin/env bash
# The real game's peak resident memory over a whole game under Xvfb (sharp, full screen): each of
# the six kinds chosen on car select in turn and raced until the records keep its race, the last
# one's goal and closing sequence to the game's own end. The peak (VmHWM, MB of 1,048,576 bytes)
# is said after each race, and at the end as the system counted it to the game's last page. A
# held alone leaves the car against the rail in the first bend, so BUILD_DIR is a measuring build
# whose race is driven by the tests' autopilot when TOLVO_DRIVE is set, a line added at the end of
# platform/run/run.cpp's read_players_keys (with tests/autopilot.h included):
#   if (idx == RACE && SDL_getenv("TOLVO_DRIVE")) autopilot(keys);
# Usage: bench/game.sh BUILD_DIR [SCREEN] (run from the repository root), e.g.
#   bench/game.sh /tmp/driven 3840x2160
set -u
build=$1 screen=${2:-3840x2160}
game=$(realpath "$build/tolvo-racer")
# the end-to-end tests' helpers: a work folder, and Xvfb with a window manager (start_x)
source "$(dirname "$0")/../tests/e2e/lib.sh"
start_x "$screen"
export SDL_AUDIODRIVER=dummy TOLVO_DRIVE=1
LOADED=6    # seconds for the title and its finer pictures to be ready at 3840x2160
RACE_MOST=400 # seconds a race may take on a loaded machine, the autopilot held up by traffic
GOAL_SHOWN=10 # seconds from the records' line to the title again: the goal lasts 8

records="$XDG_DATA_HOME/tolvo-racer/records"
peak() { awk '/VmHWM/ {printf "%.1f", $2 / 1024}' "/proc/$pid/status" 2>/dev/null; }

# the game's own peak to its end, from the system's account of it (kB, as VmHWM)
/usr/bin/time -f %M -o "$work/peak" "$game" --sharp --fullscreen 2>/dev/null &
timer=$!
win=$(find_window)
pid=$(pgrep -P "$timer")
sleep $LOADED
for kind in 1 2 3 4 5 6; do
  press "$win" s
  press "$win" "$kind"
  press "$win" Return
  xdotool windowfocus --sync "$win"
  xdotool keydown a
  finished=no
  for _ in $(seq $((RACE_MOST * 4))); do
    grep -q "^kind $kind race [0-9]" "$records" 2>/dev/null && finished=yes && break
    sleep 0.25
  done
  xdotool keyup a
  echo "kind $kind: $(grep "^kind $kind race" "$records" 2>/dev/null | cut -d' ' -f1-4)," \
    "load average $(cut -d' ' -f1 /proc/loadavg): peak resident memory $(peak) MB"
  if [ $finished = no ]; then # the game would not end: no figure for the whole of it
    echo "kind $kind: its race not finished within $RACE_MOST s"
    kill -TERM "$pid"
    wait "$timer"
    exit 1
  fi
  [ $kind = 6 ] || sleep $GOAL_SHOWN
done
wait "$timer"
status=$?
echo "the game ended with status $status, window $screen:" \
  "peak resident memory $(awk 'END {printf "%.1f", $1 / 1024}' "$work/peak") MB"
