#!/usr/bin/env bash
# The game started as a player starts it from a terminal, from the root folder rather than the
# repository: help, the version and mistakes on the command line (an empty value, a name holding
# a newline or an escape still one line); the game from its build folder finding its files, in
# the window, in full screen and muted; a copy of it anywhere else naming the folders it looked
# in and pointing to --data.
# Usage: command_line.sh GAME_BINARY VERSION (run from the repository root)
set -u
game=$(realpath "$1")
version=$2
source "$(dirname "$0")/lib.sh"

# runs the game from / with the arguments given: status, stdout and stderr in $work
run() { (cd / && "$game" "$@" >"$work/out" 2>"$work/err"); status=$?; }
lines() { wc -l <"$1"; }

run --help
check "--help: status 0" [ "$status" -eq 0 ]
check "--help: the usage on stdout" grep -q '^Usage: tolvo-racer \[OPTION\]' "$work/out"
check "--help: nothing on stderr" [ ! -s "$work/err" ]
run -V
check "-V: the version" [ "$(cat "$work/out")" = "tolvo-racer $version" ]

for mistake in --bogus -q "--data" "stray" --data= --replay= $'race\nday' $'\e[2J'; do
  run "$mistake"
  what=$(printf %q "$mistake") # a newline or an escape shown as such in the test's own log
  check "$what: status 2" [ "$status" -eq 2 ]
  check "$what: one line on stderr with a hint" \
    [ "$(lines "$work/err")" -eq 1 -a -n "$(grep -- "--help" "$work/err")" ]
  check "$what: nothing on stdout" [ ! -s "$work/out" ]
done

run --data /nowhere
check "--data without the files: status 1, one line naming it" \
  [ "$status" -eq 1 -a "$(lines "$work/err")" -eq 1 -a -n "$(grep /nowhere "$work/err")" ]
check "--data naming no folder" grep -qx "tolvo-racer: /nowhere: no such folder" "$work/err"
run --data $'/no\nwhere'
check "--data naming a folder with a newline: one line, the newline shown" \
  [ "$status" -eq 1 -a "$(lines "$work/err")" -eq 1 -a -n "$(grep -F '/no\nwhere' "$work/err")" ]

cp "$game" "$work/tolvo-racer"
(cd / && "$work/tolvo-racer" >"$work/out" 2>"$work/err")
status=$?
check "a copy outside its build folder: status 1, one line naming where it looked" \
  [ "$status" -eq 1 -a "$(lines "$work/err")" -eq 1 -a -n "$(grep "looked in /, " "$work/err")" ]
check "a copy outside its build folder: points to --data" grep -q "use --data FOLDER" "$work/err"

start_x
# the road's grey, or the start line's red, which the view passes in its first second
road_at() {
  seen=$(pixel "$1" "$2" "$3")
  case "$seen" in 160,160,160 | 192,0,0) ;; *) false ;; esac
}

# starts the game from / with the arguments given, the sound written to $work/sound
start() {
  rm -f "$work/sound"
  (cd / && SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/sound" exec "$game" "$@" 2>"$work/err") &
  pid=$!
  win=$(find_window)
}
stop() { kill -TERM "$pid"; wait_exit "$pid" $SOON; }
# nothing on stderr but SDL's own two lines saying the disk driver writes a file
quiet() { ! grep -v -e 'SDL disk i/o audio driver' -e 'Writing to file' "$work/err" | grep -q .; }

start
check "from /: the window opens" [ -n "$win" ]
wait_for "from /: the road shows" $SOON road_at "$win" 300 590
wait_for "from /: 800x600" $SOON size_is "$win" 800x600
# the sound opens before the first frame: it is there by now
check "from /: the sound device opened" [ -e "$work/sound" ]
stop
check "from /: ends cleanly" [ "$exit_status" = 0 ] && check "from /: nothing said" quiet

start --fullscreen --mute
wait_for "--fullscreen: the window covers the screen" $SOON size_is "$win" 1024x768
wait_for "--fullscreen: the road grey at the bottom" $SOON pixel_is "$win" 384 755 160,160,160
# the sound would have opened before the first frame: no need to wait longer
check "--mute: no sound device opened" [ ! -e "$work/sound" ]
press "$win" F2
wait_for "F2 still gives the 800x600 window" $SOON size_is "$win" 800x600
stop
check "--fullscreen --mute: ends cleanly, nothing said" [ "$exit_status" = 0 -a ! -s "$work/err" ]

finish
