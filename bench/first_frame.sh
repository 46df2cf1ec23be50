#!/usr/bin/env bash
# The real game's start full screen under Xvfb on three screens: from just before the program
# starts to its first presented frame (the frame log's `presented` line, on the wall clock), how
# long the finer pictures took to load (the verbose line), and the frames of the first SECONDS
# seconds: their intervals and those more than 2 ms past the 1/60 s beat, while the pictures load
# (the loading time after the first frame, and 50 ms) and in all.
# Usage: bench/first_frame.sh BUILD_DIR [RUNS] [SECONDS] [OPTIONS] (run from the repository root),
#   e.g. bench/first_frame.sh build 5 6 "--fullscreen --sharp"
set -u
build=$1 runs=${2:-5} seconds=${3:-6} options=${4:---fullscreen --sharp}
game=$(realpath "$build/tolvo-racer")
# the end-to-end tests' helpers: a work folder, and Xvfb with a window manager (start_x)
source "$(dirname "$0")/../tests/e2e/lib.sh"
export SDL_AUDIODRIVER=dummy
for screen in 1024x768 1920x1080 3840x2160; do
  start_x "$screen"
  echo "$screen, $options (load average $(cut -d' ' -f1 /proc/loadavg)):"
  for i in $(seq "$runs"); do
    t0=$(date +%s.%N)
    # shellcheck disable=SC2086 # the options are words
    TOLVO_VERBOSE=1 TOLVO_FRAME_LOG="$work/frames" "$game" $options 2>"$work/said" &
    pid=$!
    sleep "$seconds"
    kill -TERM "$pid"
    wait "$pid"
    loaded=$(sed -n 's/.*loaded in \([0-9]*\) ms.*/\1/p' "$work/said")
    # the first frame's own interval (its pool, texts and window surface made) is left out
    awk -v t0="$t0" -v loaded="${loaded:-0}" '
      $1 == "presented" { first = ($2 - t0) * 1000 }
      $1 == "frame" { at = ($2 - t0) * 1000
                      if (n++ > 1) { d = at - last; i++; late += d > 16.667 + 2; if (d > hi) hi = d
                                     if (at < first + loaded + 50) { li++; llate += d > 16.667 + 2
                                                                     if (d > lhi) lhi = d } }
                      last = at }
      END { printf "  first frame %4.0f ms, pictures loaded in %d ms; while they load %d intervals, %d more than 2 ms late (longest %.1f ms); in all %d, %d late (longest %.1f ms)\n",
            first, loaded, li, llate, lhi, i, late, hi }' "$work/frames"
  done
done
