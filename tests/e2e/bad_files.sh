#!/usr/bin/env bash
# Every file the game loads at start-up, broken every way of broken.sh: each run of the real game
# ends with status 1 and one line on stderr naming the file (and, for a folder or a file too
# large, saying so); and the crash sound with one byte changed inside. The sounds at start-up are
# the crash, the cars' own (engines, the road's edge, the rush) and the menus' tune. The cases run
# three at a time, each in a folder of its own. The race music and the goal tunes are only read
# when played: see bad_music.sh and test_bad_files.cpp.
# Usage: bad_files.sh GAME_BINARY (run from the repository root)
set -u
game=$(realpath "$1")
root=$PWD
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/broken.sh"

# (the sets of pictures drawn more finely, image_pr/2x/ and 4x/, are left out by a broken file:
# tests/test_sharp.cpp)
files=(font/freesansbold.ttf sound_pr/bogy.ogg)
for f in sound_pr/engine_*.ogg sound_pr/road_edge.ogg sound_pr/rush.ogg sound_pr/title_tune.ogg; do
  files+=("$f")
done
while read -r f; do files+=("$f"); done < <(cd "$root" &&
  find image_pr -path 'image_pr/[0-9]x' -prune -o -name '*.png' -print | sort)

# run_case N FILE WAY: leaves "ok" or what went wrong in $work/result-N
run_case() {
  local dir="$work/case-$1" out="$work/result-$1"
  break_copy "$dir" "$2" "$3"
  (cd "$dir" && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout $STARTED "$game" 2>"$dir.err")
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

# one byte of the crash sound changed in its last page, past the headers: whole and the right
# size, only the page's CRC tells
dir="$work/changed"
break_copy "$dir" sound_pr/bogy.ogg missing
cp "$root/sound_pr/bogy.ogg" "$dir/sound_pr/bogy.ogg"
at=$(($(stat -c %s "$dir/sound_pr/bogy.ogg") - 100))
byte=$(od -An -tu1 -j "$at" -N1 "$dir/sound_pr/bogy.ogg")
printf "\\$(printf %03o $((byte ^ 0x5a)))" |
  dd of="$dir/sound_pr/bogy.ogg" bs=1 seek="$at" conv=notrunc status=none
(cd "$dir" && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout $STARTED "$game" 2>"$dir.err")
status=$?
check "a byte changed inside the crash sound: status 1, one line naming it" \
  [ "$status" = 1 -a "$(wc -l <"$dir.err")" = 1 -a -n "$(grep "bogy.ogg: .*damaged" "$dir.err")" ]
finish
