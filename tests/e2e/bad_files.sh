#!/usr/bin/env bash
# Every file the game loads at start-up, broken every way of broken.sh: each run of the real game
# ends with status 1 and one line on stderr naming the file (and, for a folder or a file too
# large, saying so). The cases run three at a time, each in a folder of its own. The race music
# and the goal tunes are only read when played: see bad_music.sh and test_bad_files.cpp.
# Usage: bad_files.sh GAME_BINARY (run from the repository root)
set -u
game=$(realpath "$1")
root=$PWD
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/broken.sh"

files=(font/freesansbold.ttf sound_pr/bogy.ogg)
while read -r f; do files+=("$f"); done < <(cd "$root" && find image_pr -name '*.png' | sort)

# run_case N FILE WAY: leaves "ok" or what went wrong in $work/result-N
run_case() {
  local dir="$work/case-$1" out="$work/result-$1"
  break_copy "$dir" "$2" "$3"
  (cd "$dir" && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout 20 "$game" 2>"$dir.err")
  local status=$?
  if [ "$status" = 1 ] && [ "$(wc -l < "$dir.err")" = 1 ] && grep -q "$2" "$dir.err" &&
    grep -q "$(reason_of "$2" "$3")" "$dir.err"; then
    echo ok > "$out"
  else
    echo "$2 $3: status $status, stderr: $(head -c 300 "$dir.err")" > "$out"
  fi
  rm -rf "$dir"
}

WORKERS=${WORKERS:-3}
n=0
for f in "${files[@]}"; do
  for how in "${ways[@]}"; do
    n=$((n + 1))
    run_case "$n" "$f" "$how" &
    while [ "$(jobs -rp | wc -l)" -ge "$WORKERS" ]; do wait -n; done
  done
done
wait
for i in $(seq "$n"); do
  result=$(cat "$work/result-$i" 2>/dev/null || echo "case $i left no result")
  if [ "$result" = ok ]; then passes=$((passes + 1)); else bad "$result"; fi
done
echo "ok: ${#files[@]} files broken ${#ways[@]} ways each"
finish
