#!/usr/bin/env bash
# The real game racing full screen under Xvfb, one run after another in the same X server: for
# each set of options given, a race with A held from the title, and after the countdown SECONDS
# seconds of it measured: the CPU used (from /proc/PID/stat), the peak resident memory and the
# spread of the frame intervals (from the game's own frame log). ON_TITLE=1 measures the title
# instead, no key held.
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
  TOLVO_FRAME_LOG="$work/frames" "$game" $options 2>/dev/null &
  pid=$!
  win=$(find_window)
  xdotool windowfocus --sync "$win"
  [ -z "${ON_TITLE:-}" ] && xdotool keydown a
  sleep 4 # the countdown, or the title's first seconds
  t0=$(ticks "$pid") w0=$(date +%s.%N)
  sleep "$seconds"
  t1=$(ticks "$pid") w1=$(date +%s.%N)
  awk -v a="$t0" -v b="$t1" -v hz="$(getconf CLK_TCK)" -v s="$seconds" -v o="$options" \
    -v size="$(window_size "$win")" -v load="$(cut -d' ' -f1 /proc/loadavg)" \
    -v peak="$(awk '/VmHWM/ {printf "%.1f", $2 / 1024}' "/proc/$pid/status")" \
    'BEGIN { printf "%s, window %s, load average %s: CPU %.1f %% of one core, peak resident memory %s MB\n",
             o, size, load, (b - a) / hz / s * 100, peak }'
  xdotool keyup a
  kill -TERM "$pid"
  wait "$pid"
  # the intervals between the starts of the frames that began within the measured seconds
  awk -v w0="$w0" -v w1="$w1" '$1 == "frame" && $2 >= w0 && $2 <= w1 {
         if (n++) { d = ($2 - last) * 1000; i++; if (d > 14.667 && d < 18.667) in2++
                    if (d > 20) over++; if (i == 1 || d > hi) hi = d }
         last = $2 }
       END { printf "  frame intervals: %d (%.1f a second), %.1f %% within 2 ms of 16.7 ms, %d over 20 ms, the longest %.2f ms\n",
             i, i / (w1 - w0), in2 / i * 100, over, hi }' "$work/frames"
done
