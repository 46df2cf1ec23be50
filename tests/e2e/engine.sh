#!/usr/bin/env bash
# The player's engine and the menus' tune in the real game, recorded through the disk audio driver,
# one run for each thing heard. With the music at 0 in the settings file: nothing on the title; the
# engine idling once A has started the countdown; louder with A held in the race than idling;
# nothing once P has paused the race. With the effects at 0 and the music at its default: the
# menus' tune at its file's level on the title, car select, the settings and the records; nothing
# from half a second into the countdown; and the race music, A held, 4 to 6 dB over the engine.
# Usage: engine.sh GAME_BINARY (run from the repository root)
set -u
game=$(realpath "$1")
source "$(dirname "$0")/lib.sh"
start_x

DARK_SKY=50,90,105 # the sky at half brightness: paused
kept="$XDG_CONFIG_HOME/tolvo-racer/settings"
mkdir -p "$(dirname "$kept")"
printf 'tolvo-racer settings 1\nmusic 0\n' >"$kept"

# the loudest sample and the loudness of run N's recording from 1.2 s to 0.2 s before its end,
# dBFS ("-inf" for silence)
peak() {
  sox -t raw -r 44100 -e signed -b 16 -c 2 "$work/sound-$1" -n trim -1.2 1 stats 2>&1 |
    awk '/Pk lev dB/ {print $4}'
}
loudness() {
  sox -t raw -r 44100 -e signed -b 16 -c 2 "$work/sound-$1" -n trim -1.2 1 stats 2>&1 |
    awk '/RMS lev dB/ {print $4}'
}
silent() { [ "$(peak "$1")" = "-inf" ]; }
heard() { [ "$(peak "$1")" != "-inf" ] && awk -v p="$(peak "$1")" 'BEGIN {exit !(p > -40)}'; }

start_recorded_game 1
sleep 2
close_game
check "the title: nothing heard (peak $(peak 1) dBFS)" silent 1

start_recorded_game 2
press_for "A starts the countdown" "$win" a $SOON colour_over "$win" $COUNTDOWN 100
sleep 1.5 # the countdown idling: a fixed wait, well inside its three seconds
close_game
check "the countdown: the engine idling (peak $(peak 2) dBFS)" heard 2

# race_with_a_held N: run N, A held from the title through the race's first 2 s
race_with_a_held() {
  start_recorded_game "$1"
  xdotool windowfocus --sync "$win"
  xdotool keydown a
  within $STARTED colour_over "$win" $RED_GO 100 || bad "the race began ($seen)"
  sleep 2
  close_game
  xdotool keyup a
}

race_with_a_held 3
idle=$(loudness 2) race=$(loudness 3)
check "A held in the race: louder than idling ($race against $idle dBFS)" \
  awk -v r="$race" -v i="$idle" 'BEGIN {exit !(r > i + 2)}'

start_recorded_game 4
press_for "A starts the countdown" "$win" a $SOON colour_over "$win" $COUNTDOWN 100
press "$win" p
wait_for "P: paused" $SOON pixel_is "$win" 5 5 "$DARK_SKY"
sleep 2
close_game
check "paused: nothing heard (peak $(peak 4) dBFS)" silent 4

printf 'tolvo-racer settings 1\neffects 0\n' >"$kept"
tune=$(sox sound_pr/title_tune.ogg -n stats 2>&1 | awk '/RMS lev dB/ {print $4}')
at_tune() { awk -v l="$(loudness "$1")" -v t="$tune" 'BEGIN {exit !(l > t - 1.5 && l < t + 1.5)}'; }

start_recorded_game 5
sleep 2
close_game
check "the title: the menus' tune ($(loudness 5) dBFS, its file $tune)" at_tune 5

start_recorded_game 6
press_for "S opens car select" "$win" s $SOON car_select_shows "$win"
sleep 1.5
close_game
check "car select: the menus' tune ($(loudness 6) dBFS)" at_tune 6

start_recorded_game 7
press_for "O opens the settings" "$win" o $SOON darkened "$win" 5 5
sleep 1.5
close_game
check "the settings: the menus' tune ($(loudness 7) dBFS)" at_tune 7

start_recorded_game 8
press_for "R opens the records" "$win" r $SOON darkened "$win" 5 5
sleep 1.5
close_game
check "the records: the menus' tune ($(loudness 8) dBFS)" at_tune 8

start_recorded_game 9
press_for "A starts the countdown" "$win" a $SOON colour_over "$win" $COUNTDOWN 100
sleep 2 # the last second recorded from 0.8 s into the countdown, before the race music at 3 s
close_game
check "the countdown: the menus' tune gone (peak $(peak 9) dBFS)" silent 9

race_with_a_held 10
music=$(loudness 10) # as run 3 timed, the engine alone
check "A held in the race: the engine $race dBFS, the race music $music dBFS" \
  awk -v e="$race" -v m="$music" 'BEGIN {exit !(m - e >= 3.5 && m - e <= 6.5)}'

finish
