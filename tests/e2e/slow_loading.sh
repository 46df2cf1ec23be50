#!/usr/bin/env bash
# The finest pictures loading on a slow machine: the game on one core shared with busy loops, full
# screen and sharp on a 3840x2160 screen, where the pictures at 4x take many seconds to load. The
# title shows before they are loaded, the settings screen opens and the music is lowered
# meanwhile, and a request to end then is answered: status 0, the music's volume kept.
# Usage: slow_loading.sh GAME_BINARY (run from the repository root)
set -u
game=$(realpath "$1")
source "$(dirname "$0")/lib.sh"

BUSY=4 # busy loops on the game's core: the pictures at 4x take seconds longer to load
kept="$XDG_CONFIG_HOME/tolvo-racer/settings"
busy_pids=""
undo_on_exit() {
  local p
  for p in $busy_pids; do kill "$p" 2>/dev/null; done
  return 0
}

# the picture shows something at the middle of the screen's top: not black
not_black() {
  seen=$(pixel "$1" 1920 100)
  [ -n "$seen" ] && [ "$seen" != 0,0,0 ]
}
still_loading() { ! grep -q "pictures drawn at" "$work/stderr"; }

start_x 3840x2160
for _ in $(seq $BUSY); do
  taskset -c 0 sh -c 'while :; do :; done' &
  busy_pids="$busy_pids $!"
done
TOLVO_VERBOSE=1 SDL_AUDIODRIVER=dummy taskset -c 0 "$game" --fullscreen --sharp 2>"$work/stderr" &
pid=$!
win=$(find_window)
wait_for "the picture shows" $SOON not_black "$win"
check "it shows while the finest pictures load" still_loading
press "$win" o
wait_for "O opens the settings" $SOON darkened "$win" 1920 5
press "$win" Left # the music, the first line: 10 to 9
sleep $NOTHING_WAIT
check "the settings screen was used while the finest pictures load" still_loading
kill -TERM "$pid"
wait_exit "$pid" $SOON
check "a request to end while they load ends the game with status 0" [ "$exit_status" = 0 ]
check "the music's volume changed meanwhile is kept" grep -qx 'music 9' "$kept"
check "nothing said but the verbose lines" not grep -v -e 'presenting through' -e 'pictures drawn' "$work/stderr"
echo "--- said:"; cat "$work/stderr"
finish
