#!/usr/bin/env bash
# Keyboard layouts in the real window with real key presses. On a Russian layout, whose keys type
# no Latin letters, the keys at the places of O, G, S, A, P and Q (and Ctrl with Q's) do what those
# letters do on a US keyboard. On a French layout, whose letters lie elsewhere, the keys typing A
# and Q do, wherever they lie, and the key typing Q where a US keyboard has A starts no race.
# Usage: layout.sh GAME_BINARY (run from the repository root)
set -u
game=$(realpath "$1")
source "$(dirname "$0")/lib.sh"
start_x

DARK_SKY=50,90,105 # the sky at half brightness: the settings screen, or the pause
kept="$XDG_CONFIG_HOME/tolvo-racer/settings"

# the game on layout $1, its window in `win`, once the title shows
start_game() {
  setxkbmap "$1" || bad "setxkbmap $1"
  SDL_AUDIODRIVER=dummy "$game" 2>"$work/stderr-$1" &
  pid=$!
  win=$(find_window)
  wait_for "$1: the title shows" $SOON title_shows "$win"
}
# a race started with KEY held until "Go!", paused with PAUSE, given up with QUIT, and the game
# ended with Ctrl and QUIT
race_and_quit() {
  local layout=$1 key=$2 pause=$3 quit=$4
  hold_until "$win" "$key" $STARTED colour_over "$win" $RED_GO 100 &&
    ok "$layout: A starts the race" || bad "$layout: A starts the race ($seen)"
  press "$win" "$pause"
  wait_for "$layout: P pauses it" $SOON pixel_is "$win" 5 5 "$DARK_SKY"
  press "$win" "$quit"
  wait_for "$layout: Q while paused gives it up" $SOON title_shows "$win"
  xdotool windowfocus --sync "$win"
  xdotool key "ctrl+$quit"
  wait_exit "$pid" $SOON
  check "$layout: Ctrl+Q ends the game with status 0" [ "$exit_status" = 0 ]
  if [ "$exit_status" = running ]; then # ended here, so the next layout starts alone
    kill -TERM "$pid"
    wait_exit "$pid" $SOON
  fi
  check "$layout: nothing on stderr" [ ! -s "$work/stderr-$layout" ]
}

# Russian: the keys at O, G, S, A, P and Q type щ, п, ы, ф, з and й
start_game ru
press "$win" Cyrillic_shcha
wait_for "ru: O opens the settings" $SOON pixel_is "$win" 5 5 "$DARK_SKY"
press "$win" BackSpace
wait_for "ru: Backspace leaves them" $SOON title_shows "$win"
press "$win" Cyrillic_pe
wait_for "ru: G turns the ghost off, kept with the settings" $SOON has_line '^ghost off$' "$kept"
press_for "ru: S opens car select" "$win" Cyrillic_yeru $SOON car_select_shows "$win"
press_for "ru: 3 chooses car 3" "$win" 3 $SOON box_chosen "$win" 3
press_for "ru: Return goes back to the title" "$win" Return $SOON title_shows "$win"
race_and_quit ru Cyrillic_ef Cyrillic_ze Cyrillic_shorti

# French: A where a US keyboard has Q, and Q where it has A
start_game fr
xdotool windowfocus --sync "$win"
xdotool keydown q
sleep $NOTHING_WAIT # nothing is to happen: a fixed wait
xdotool keyup q
check "fr: the key typing Q, at a US keyboard's A, starts no race" title_shows "$win"
race_and_quit fr a p q

finish
