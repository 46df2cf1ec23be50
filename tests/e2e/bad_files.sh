#!/usr/bin/env bash
# Every file the game loads at start-up, broken four ways (missing, empty, cut to half its size,
# replaced by bytes of another format): each run of the real game ends with status 1 and one
# line on stderr naming the file. The race music is only noticed when it is played, at the end
# of the countdown, in a real window. (The goal tunes are tested in-process: see test_bad_files.)
# Usage: bad_files.sh GAME_BINARY (run from the repository root)
set -u
game=$(realpath "$1")
root=$PWD
source "$(dirname "$0")/lib.sh"

files=(font/freesansbold.ttf sound_pr/bogy.ogg)
while read -r f; do files+=("$f"); done < <(cd "$root" && find image_pr -name '*.png' | sort)

# another format's bytes: a picture for a sound or a face, a sound for a picture
other_of() { case "$1" in *.png) echo "$root/sound_pr/bogy.ogg" ;; *) echo "$root/image_pr/title.png" ;; esac; }

# a fresh copy of the game's files with $1 broken in way $2
break_copy() {
  rm -rf "$work/game"
  mkdir -p "$work/game"
  cp -r "$root/image_pr" "$root/sound_pr" "$root/font" "$work/game/"
  local f="$work/game/$1"
  case $2 in
    missing) rm "$f" ;;
    empty) : > "$f" ;;
    half) head -c $(( $(stat -c %s "$f") / 2 )) "$f" > "$work/half" && mv "$work/half" "$f" ;;
    other) cp "$(other_of "$1")" "$f" ;;
  esac
}

for f in "${files[@]}"; do
  for how in missing empty half other; do
    break_copy "$f" "$how"
    (cd "$work/game" && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout 20 "$game" 2>"$work/err")
    status=$?
    lines=$(wc -l < "$work/err")
    if [ "$status" = 1 ] && [ "$lines" = 1 ] && grep -q "$f" "$work/err"; then
      passes=$((passes + 1))
    else
      bad "$f $how: status $status, stderr: $(head -c 300 "$work/err")"
    fi
  done
done
echo "ok: ${#files[@]} files broken four ways each"

# the race music: the game starts, and only the countdown's end finds the broken file
start_x
for how in missing empty half other; do
  break_copy sound_pr/bgm_0.ogg "$how"
  (cd "$work/game" && SDL_AUDIODRIVER=dummy exec "$game" 2>"$work/err") &
  pid=$!
  win=$(find_window)
  sleep 0.5
  check "with the race music $how the title still runs" kill -0 "$pid"
  press "$win" a
  wait_exit "$pid" 6
  check "the race music $how ends the game with status 1 at the countdown's end" [ "$exit_status" = 1 ]
  check "and one line naming it" [ "$(wc -l < "$work/err")" = 1 -a -n "$(grep sound_pr/bgm_0.ogg "$work/err")" ]
  [ "$exit_status" = running ] && kill "$pid"
done

finish
