#!/usr/bin/env bash
# The race music, broken every way of broken.sh: the game starts and runs its title, and only the
# countdown's end, which plays the music, finds the broken file: status 1 and one line naming it.
# In a real window under Xvfb with real key presses.
# Usage: bad_music.sh GAME_BINARY (run from the repository root)
set -u
game=$(realpath "$1")
root=$PWD
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/broken.sh"
start_x

# the games of one batch side by side, each with the music broken its own way and a window of its
# own (a game whose window loses the focus in the countdown pauses, so each case runs alone)
run_batch() {
  local i pids=() wins=()
  for i in "$@"; do
    break_copy "$work/game-$i" sound_pr/bgm_0.ogg "${ways[$i]}"
    (cd "$work/game-$i" && SDL_AUDIODRIVER=dummy exec "$game" 2>"$work/err-$i") &
    pids[$i]=$!
    wins[$i]=$(find_new_window "${wins[@]}")
  done
  for i in "$@"; do
    # every file but the music loaded: the title's sky shows
    wait_for "with the race music ${ways[$i]} the title shows" $SOON title_shows "${wins[$i]}"
    check "and runs" kill -0 "${pids[$i]}"
    xdotool windowactivate --sync "${wins[$i]}" 2>/dev/null # raised above the others
    hold_until "${wins[$i]}" a $SOON colour_over "${wins[$i]}" $COUNTDOWN 100 ||
      bad "A shows the countdown with the race music ${ways[$i]} ($seen)"
  done
  for i in "$@"; do
    wait_exit "${pids[$i]}" $STARTED # the countdown's three seconds, the sanitizer build slower
    check "the race music ${ways[$i]} ends the game with status 1 at the countdown's end" \
      [ "$exit_status" = 1 ]
    check "and one line naming it" \
      [ "$(wc -l < "$work/err-$i")" = 1 -a -n "$(grep sound_pr/bgm_0.ogg "$work/err-$i")" ]
    [ "$exit_status" = running ] && kill "${pids[$i]}"
    [ "$(wc -l < "$work/err-$i")" = 1 ] || cat "$work/err-$i"
  done
}

for i in "${!ways[@]}"; do run_batch "$i"; done

finish
