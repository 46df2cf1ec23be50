#!/usr/bin/env bash
# The picture chosen on the settings screen in a real window under Xvfb, full screen on a
# 2560x1440 screen: from --classic, the Picture line turns the picture sharp from the next frame,
# loading the finest pictures then (seconds of work, keys pressed meanwhile: the game answers its
# window all along), and the choice is kept; the next start is sharp, and the line turns it back
# to classic, kept too.
# Usage: picture.sh GAME_BINARY (run from the repository root)
set -u
game=$(realpath "$1")
source "$(dirname "$0")/lib.sh"

SCREEN=2560x1440
PICTURE_CROP=1920x1440+320+0 # the 4:3 picture on that screen
LOADED=60                    # s: the deadline for the finest pictures (seconds on a loaded machine)
kept="$XDG_CONFIG_HOME/tolvo-racer/settings"

# the game with OPTIONS, full screen and telling what it loads, its window in `win`
start_game() {
  TOLVO_VERBOSE=1 SDL_AUDIODRIVER=dummy "$game" --fullscreen "$@" 2>>"$work/stderr" &
  pid=$!
  win=$(find_window)
  wait_for "full screen" $SOON size_is "$win" $SCREEN
}

stop_game() {
  kill -TERM "$pid"
  wait_exit "$pid" $SOON
  check "$1: a close request ends the game with status 0" [ "$exit_status" = 0 ]
}

# the settings screen open on the Picture line, four lines up from the first
to_picture_line() {
  press "$win" o
  wait_for "O opens the settings" $SOON darkened "$win" 1280 5
  for _ in 1 2 3 4; do press "$win" Up; done
}

# detail WIN: what the 4:3 picture holds beyond 800x600 (taken down to it and back up, the mean
# change, 0 to 1)
detail() {
  import -window "$1" -crop $PICTURE_CROP +repage -colorspace Gray "$work/p.png" 2>/dev/null
  convert "$work/p.png" -resize 800x600\! -resize 1920x1440\! "$work/q.png"
  compare -metric MAE "$work/p.png" "$work/q.png" null: 2>&1 | sed -n 's/.*(\(.*\))/\1/p'
}

# sharper WIN THAN: the picture holds at least half as much again beyond 800x600 as THAN
sharper() {
  local d
  d=$(detail "$1")
  seen="detail $d against $2"
  awk -v d="$d" -v t="$2" 'BEGIN { exit !(d != "" && d >= 1.5 * t) }'
}

# nothing on stderr but the verbose lines
said_nothing() { ! grep -v -e 'presenting through' -e 'pictures drawn' "$work/stderr" | grep -q .; }

start_x $SCREEN
start_game --classic
wait_for "--classic: no finer pictures loaded" $SOON has_line "pictures drawn at 1x" "$work/stderr"
to_picture_line
sleep $NOTHING_WAIT # the screen drawn
classic=$(detail "$win")
echo "classic: $classic beyond 800x600"
# Return turns the line over, and a key held down past the window system's repeat delay (a
# loaded machine may send the release late) never turns it again, as Left or Right would
press "$win" Return
for key in Down Up Down Up; do press "$win" $key; done # while the pictures load
wait_for "the Picture line loads the finest pictures" $LOADED \
  has_line "pictures drawn at 4x" "$work/stderr"
check "the game answered its window meanwhile" kill -0 "$pid"
wait_for "the picture is sharp from the next frame" $SOON sharper "$win" "$classic"
echo "sharp: $(detail "$win") beyond 800x600"
press "$win" BackSpace
sleep $NOTHING_WAIT # the settings are kept on leaving the screen
stop_game "sharp from the settings"
check "the sharp picture is kept" grep -qx 'picture sharp' "$kept"
check "run 1: nothing said but the verbose lines" said_nothing

: >"$work/stderr"
start_game
wait_for "the next start is sharp: the finest pictures loaded" $LOADED \
  has_line "pictures drawn at 4x" "$work/stderr"
to_picture_line
press "$win" Return
sleep $NOTHING_WAIT
check "the Picture line gives the classic picture back" not sharper "$win" "$classic"
press "$win" BackSpace
sleep $NOTHING_WAIT
stop_game "classic from the settings"
check "the classic picture is kept" grep -qx 'picture classic' "$kept"
check "run 2: nothing said but the verbose lines" said_nothing

finish
