#!/usr/bin/env bash
# The figures that Google Benchmark cannot give: instructions per frame counted by callgrind for
# each scene, the ratio of the plain way to the game's way, and, from the real game in a real
# window under Xvfb: the start-up time to the first presented frame, and over 60 seconds of
# racing the CPU used, the peak resident memory and the spread of the frame intervals.
# Usage: measure.sh BUILD_DIR (run from the repository root)
set -u
build=${1:-build}
bench="$build/bench/tolvo_bench"
game=$(realpath "$build/tolvo-racer")
# the end-to-end tests' helpers: a work folder, and Xvfb with a window manager (start_x)
source "$(dirname "$0")/../tests/e2e/lib.sh"

echo "== instructions per frame (valgrind --tool=callgrind, inside run_frame) =="
for scene in title race_start busiest; do
  valgrind --tool=callgrind --callgrind-out-file="$work/cg" "--toggle-collect=run_frame*" \
    "$bench" --benchmark_filter="^BM_Frame/$scene\$" --benchmark_min_time=0 \
    --benchmark_format=csv >"$work/out" 2>"$work/err"
  frames=$(grep -m1 "^\"BM_Frame/$scene\"" "$work/out" | cut -d, -f2)
  total=$(grep -o 'Collected : [0-9]*' "$work/err" | grep -o '[0-9]*$')
  echo "$scene: $((total / frames)) instructions per frame ($frames frames)"
done

echo "== the game's way against the plain way (median of 5) =="
"$bench" --benchmark_filter='BM_Frame' --benchmark_repetitions=5 \
  --benchmark_report_aggregates_only=true --benchmark_format=csv 2>/dev/null |
  awk -F, '/_median/ { gsub(/"/, "", $1); sub(/_median/, "", $1); t[$1] = $3 }
           END { for (s in t) if (s ~ /^BM_Frame\//) { p = s; sub(/BM_Frame/, "BM_FramePlain", p);
                   printf "%s: %.0f us, plain %.0f us, %.1f times cheaper\n", s, t[s], t[p], t[p] / t[s] } }'

echo "== the real game in a real window under Xvfb =="
start_x

# start-up: from the program's start to the end of its second frame, the first that waits for
# the beat (so the first frame has been presented by then)
SDL_AUDIODRIVER=dummy strace --seccomp-bpf -f -ttt -e trace=execve,clock_nanosleep \
  -o "$work/startup" "$game" 2>/dev/null &
tracer=$!
for _ in $(seq 100); do # until the main thread (the first traced) sleeps for the first time
  main=$(awk 'NR == 1 {print $1}' "$work/startup" 2>/dev/null)
  [ -n "$main" ] && grep -q "^$main .*clock_nanosleep(" "$work/startup" && break
  sleep 0.05
done
kill -TERM $(pgrep -f "^$game" | head -1) 2>/dev/null
wait $tracer 2>/dev/null
awk 'NR == 1 { main = $1; t0 = $2 } /clock_nanosleep\(/ && !t1 && $1 == main { t1 = $2 }
     END { printf "start-up to the first presented frame: at most %.0f ms (to the end of the second frame)\n",
           (t1 - t0) * 1000 }' "$work/startup"

# 60 seconds of racing: A held from the title on
SDL_AUDIODRIVER=dummy "$game" 2>/dev/null &
pid=$!
win=$(find_window)
xdotool windowfocus --sync "$win"
xdotool keydown a
sleep 4 # the countdown
ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
hz=$(getconf CLK_TCK)
t0=$(ticks)
strace -f -ttt -T -e trace=clock_nanosleep -o "$work/sleeps" -p "$pid" 2>/dev/null &
tracer=$!
sleep 60
kill $tracer 2>/dev/null
wait $tracer 2>/dev/null
t1=$(ticks)
echo "CPU while racing for 60 s: $(awk -v a="$t0" -v b="$t1" -v hz="$hz" 'BEGIN { printf "%.1f %% of one core", (b - a) / hz / 60 * 100 }') (strace attached)"
echo "peak resident memory: $(awk '/VmHWM/ {printf "%.1f MB", $2 / 1024}' "/proc/$pid/status")"
xdotool keyup a
kill -TERM "$pid"
wait "$pid"
# when each of the main thread's waits ended: the frames' starts, which the pacing sets
awk -v main="$pid" '$1 != main { next }
  /resumed>/ { print $2; next }
  /clock_nanosleep\(/ && !/unfinished/ { d = $NF; gsub(/[<>]/, "", d); printf "%.6f\n", $2 + d }' \
  "$work/sleeps" |
  awk 'NR > 1 { d = ($1 - last) * 1000; n++; if (d > 14.7 && d < 18.7) ok++;
                if (n == 1 || d < lo) lo = d; if (n == 1 || d > hi) hi = d }
       { last = $1 }
       END { printf "frame intervals: %d, %.1f %% within 2 ms of 16.7 ms, from %.2f to %.2f ms\n",
             n, ok / n * 100, lo, hi }' | tee "$work/spread"
