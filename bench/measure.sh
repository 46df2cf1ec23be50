#!/usr/bin/env bash
# The figures that Google Benchmark cannot give: instructions per frame counted by callgrind for
# each scene, the ratio of the plain way to the game's way, and, from the real game under Xvfb
# with nothing attached to it: the start-up time to the first presented frame, and over 30
# seconds of racing, in the window and full screen on two screens, the CPU used, the peak
# resident memory and the spread of the frame intervals, from the game's own frame log.
# Usage: measure.sh BUILD_DIR (run from the repository root)
set -u
build=${1:-build}
bench="$build/bench/tolvo_bench"
game=$(realpath "$build/tolvo-racer")
# the end-to-end tests' helpers: a work folder, and Xvfb with a window manager (start_x)
source "$(dirname "$0")/../tests/e2e/lib.sh"

echo "== instructions per frame (valgrind --tool=callgrind, inside run_frame) =="
# (BM_FrameWide: the wide view on a 16:9 screen, 1067 by 600)
for scene in Frame/title Frame/race_start Frame/busiest FrameWide/title FrameWide/busiest; do
  valgrind --tool=callgrind --callgrind-out-file="$work/cg" "--toggle-collect=*measured_frame*" \
    "$bench" --benchmark_filter="^BM_$scene\$" --benchmark_min_time=0 \
    --benchmark_format=csv >"$work/out" 2>"$work/err"
  frames=$(grep -m1 "^\"BM_$scene\"" "$work/out" | cut -d, -f2)
  total=$(grep -o 'Collected : [0-9]*' "$work/err" | grep -o '[0-9]*$')
  echo "$scene: $((total / frames)) instructions per frame ($frames frames)"
done

echo "== the game's way against the plain way (median of 5) =="
"$bench" --benchmark_filter='BM_Frame' --benchmark_repetitions=5 \
  --benchmark_report_aggregates_only=true --benchmark_format=csv 2>/dev/null |
  awk -F, '/_median/ { gsub(/"/, "", $1); sub(/_median/, "", $1); t[$1] = $3 }
           END { for (s in t) if (s ~ /^BM_Frame\//) { p = s; sub(/BM_Frame/, "BM_FramePlain", p);
                   printf "%s: %.0f us, plain %.0f us, %.1f times cheaper\n", s, t[s], t[p], t[p] / t[s] }
                 for (s in t) if (s ~ /^BM_FrameWide\//) { d = s; sub(/BM_FrameWide/, "BM_Frame", d);
                   printf "%s: %.0f us, %.2f times the picture as designed\n", s, t[s], t[s] / t[d] } }'

echo "== the real game in a real window under Xvfb (load average $(cut -d' ' -f1-3 /proc/loadavg)) =="
start_x 1024x768
export SDL_AUDIODRIVER=dummy

# start-up: from just before the program starts to its first presented frame, both on the wall
# clock (the frame log's times are the wall clock's); five starts
for i in 1 2 3 4 5; do
  t0=$(date +%s.%N)
  TOLVO_FRAME_LOG="$work/start-$i" "$game" 2>/dev/null &
  pid=$!
  sleep 1
  kill -TERM "$pid"
  wait "$pid"
  awk -v t0="$t0" '/^presented/ { printf "%.0f\n", ($2 - t0) * 1000 }' "$work/start-$i"
done | sort -n | awk '{ t[NR] = $1 } END {
  printf "start-up to the first presented frame: %d ms median of %d (%d to %d ms)\n", t[int((NR + 1) / 2)], NR, t[1], t[NR] }'

SECONDS_RACED=30
# race WHERE [F1]: races with A held from the title on and measures SECONDS_RACED seconds of it,
# after the countdown; F1 first for full screen. The game is started with RACE_OPTIONS.
race() {
  local where=$1 log="$work/frames" t0 t1 w0 w1 pid win
  # shellcheck disable=SC2086 # the options are words
  TOLVO_FRAME_LOG="$log" "$game" ${RACE_OPTIONS:-} 2>/dev/null &
  pid=$!
  win=$(find_window)
  [ -n "${2:-}" ] && press "$win" "$2"
  xdotool windowfocus --sync "$win"
  xdotool keydown a
  sleep 4 # the countdown
  ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
  t0=$(ticks); w0=$(date +%s.%N)
  sleep "$SECONDS_RACED"
  t1=$(ticks); w1=$(date +%s.%N)
  local load size
  load=$(cut -d' ' -f1 /proc/loadavg)
  size=$(window_size "$win")
  echo "$where, window $size, load average $load:"
  awk -v a="$t0" -v b="$t1" -v hz="$(getconf CLK_TCK)" -v s="$SECONDS_RACED" \
    'BEGIN { printf "  CPU while racing for %d s: %.1f %% of one core\n", s, (b - a) / hz / s * 100 }'
  echo "  peak resident memory: $(awk '/VmHWM/ {printf "%.1f MB", $2 / 1024}' "/proc/$pid/status")"
  xdotool keyup a
  kill -TERM "$pid"
  wait "$pid"
  # the intervals between the starts of the frames that began within the measured seconds
  awk -v w0="$w0" -v w1="$w1" '$1 == "frame" && $2 >= w0 && $2 <= w1 {
         if (n++) { d = ($2 - last) * 1000; i++; if (d > 15.667 && d < 17.667) in1++;
                    if (d > 14.667 && d < 18.667) in2++;
                    if (i == 1 || d < lo) lo = d; if (i == 1 || d > hi) hi = d }
         last = $2 }
       END { printf "  frame intervals: %d, %.1f %% within 1 ms of 16.7 ms, %.1f %% within 2 ms, from %.2f to %.2f ms\n",
             i, in1 / i * 100, in2 / i * 100, lo, hi }' "$log"
}

race "in the window on a 1024x768 screen"
race "full screen on a 1024x768 screen" F1
start_x 1920x1080
race "full screen on a 1920x1080 screen" F1
RACE_OPTIONS=--wide race "the wide view in the window on a 1920x1080 screen"
RACE_OPTIONS=--wide race "the wide view full screen on a 1920x1080 screen" F1
