#!/usr/bin/env bash
# The real game racing full screen under Xvfb, one run after another in the same X server: for
# each set of options given, a race with A held from the title, and after the countdown SECONDS
# seconds of it measured: the CPU used (from /proc/PID/stat) and the peak resident memory.
# Usage: bench/race.sh BUILD_DIR SCREEN SECONDS OPTIONS... (run from the repository root), e.g.
#   bench/race.sh build 1920x1080 20 "--classic --fullscreen" "--sharp --fullscreen"
#   bench/race.sh build 3840x2160 20 "--sharp --fullscreen"
set -u
build=$1 screen=$2 seconds=$3
shift 3
game=$(realpath "$build/tolvo-racer")
# the end-to-end tests' helpers: a work folder, and Xvfb with a window manager (start_x)
source "$(dirname "$0")/../tests/e2e/lib.sh"
start_x "$screen"
export SDL_AUDIODRIVER=dummy
ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
for options in "$@"; do
  # shellcheck disable=SC2086 # the options are words
  "$game" $options 2>/dev/null &
  pid=$!
  win=$(find_window)
  xdotool windowfocus --sync "$win"
  xdotool keydown a
  sleep 4 # the countdown
  t0=$(ticks "$pid")
  sleep "$seconds"
  t1=$(ticks "$pid")
  awk -v a="$t0" -v b="$t1" -v hz="$(getconf CLK_TCK)" -v s="$seconds" -v o="$options" \
    -v size="$(window_size "$win")" -v load="$(cut -d' ' -f1 /proc/loadavg)" \
    -v peak="$(awk '/VmHWM/ {printf "%.1f", $2 / 1024}' "/proc/$pid/status")" \
    'BEGIN { printf "%s, window %s, load average %s: CPU %.1f %% of one core, peak resident memory %s MB\n",
             o, size, load, (b - a) / hz / s * 100, peak }'
  xdotool keyup a
  kill -TERM "$pid"
  wait "$pid"
done
