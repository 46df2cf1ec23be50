#!/usr/bin/env bash
# The player's engine in the real game, recorded through the disk audio driver with the music at
# 0 in the settings file, one run for each thing heard: nothing on the title; the engine idling
# once A has started the countdown; louder with A held in the race than idling; nothing once P
# has paused the race.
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

start_recorded_game 3
xdotool windowfocus --sync "$win"
xdotool keydown a
within $STARTED colour_over "$win" $RED_GO 100 || bad "the race began ($seen)"
sleep 2
close_game
xdotool keyup a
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

finish
