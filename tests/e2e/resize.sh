#!/usr/bin/env bash
# The window that can grow, in a real window under Xvfb on a 1920x1080 screen, the picture as
# designed kept: it opens at 1.5 times the picture (1200x900); resized, it takes the size and the
# picture fills its place to the corners between black bars; the player's size is kept for the next start (one kept larger
# than the screen is clamped to it); bursts of F1, F2 and Escape at several sizes leave the
# window at its size with a picture of the right shape; the wide view fills a resized window; a
# window another program makes 30000x30000 in a race leaves the game running and the race kept.
# TOLVO_SHOTS=FOLDER keeps screenshots there.
# Usage: resize.sh GAME_BINARY (run from the repository root)
set -u
game=$(realpath "$1")
source "$(dirname "$0")/lib.sh"
start_x 1920x1080
# the picture as designed, kept from an earlier sitting: the bars below are its (the wide view,
# the game's own, fills any window: --wide below)
mkdir -p "$XDG_CONFIG_HOME/tolvo-racer"
printf 'tolvo-racer settings 1\nview 4:3\n' >"$XDG_CONFIG_HOME/tolvo-racer/settings"

# painted WIN X Y: the pixel is the picture's, not a bar
painted() {
  seen=$(pixel "$1" "$2" "$3")
  [ -n "$seen" ] && [ "$seen" != 0,0,0 ]
}

# The 4:3 picture's place in a W by H window: "X Y PW PH", as large as fits, centred
place_in() {
  local w=$1 h=$2 pw ph
  if ((w * 600 <= h * 800)); then pw=$w ph=$((w * 600 / 800)); else ph=$h pw=$((h * 800 / 600)); fi
  echo "$(((w - pw) / 2)) $(((h - ph) / 2)) $pw $ph"
}

# picture_shows WIN W H [X Y PW PH]: the window is W by H and the picture (at its place, the 4:3
# one's by default) reaches the place's four corners and the middles of its sides, with black
# bars beyond them wherever the window leaves room. A pixel's leeway: the sharp picture rounds
# its place's width its own way.
picture_shows() {
  local win=$1 w=$2 h=$3 x y pw ph
  size_is "$win" "${w}x$h" || return 1
  if [ $# -gt 3 ]; then x=$4 y=$5 pw=$6 ph=$7; else read -r x y pw ph < <(place_in "$w" "$h"); fi
  local l=$((x + 1)) r=$((x + pw - 2)) t=$((y + 1)) b=$((y + ph - 2)) mx=$((x + pw / 2)) my=$((y + ph / 2))
  local p
  for p in "$l $t" "$r $t" "$l $b" "$r $b" "$mx $t" "$mx $b" "$l $my" "$r $my"; do
    painted "$win" $p || { seen="$seen at $p"; return 1; }
  done
  if ((x > 2)); then
    pixel_is "$win" $((x - 2)) "$my" 0,0,0 || { seen="$seen in the left bar"; return 1; }
    pixel_is "$win" $((x + pw + 1)) "$my" 0,0,0 || { seen="$seen in the right bar"; return 1; }
  fi
  if ((y > 2)); then
    pixel_is "$win" "$mx" $((y - 2)) 0,0,0 || { seen="$seen in the top bar"; return 1; }
    pixel_is "$win" "$mx" $((y + ph + 1)) 0,0,0 || { seen="$seen in the lower bar"; return 1; }
  fi
}

# the game with OPTIONS, its window in `win` once the title shows. A window surface too large
# for memory is asked of malloc: the sanitizers' allocator gives null then, as the C library's does,
# rather than end the game there.
start_game() {
  ASAN_OPTIONS="${ASAN_OPTIONS:-}:allocator_may_return_null=1" SDL_AUDIODRIVER=dummy "$game" "$@" \
    2>>"$work/stderr" &
  pid=$!
  win=$(find_window)
  within $SOON title_shows_somewhere "$win" || bad "the title never showed ($seen)"
}
# the title's sky in the window's top middle, whatever its size
title_shows_somewhere() {
  local w
  w=$(window_size "$1")
  w=${w%x*}
  [ -n "$w" ] && pixel_is "$1" $((w / 2)) 3 $SKY
}

stop_game() {
  kill -TERM "$pid"
  wait_exit "$pid" $SOON
  check "$1: a close request ends the game with status 0" [ "$exit_status" = 0 ]
}

shot() { [ -n "${TOLVO_SHOTS:-}" ] && import -window "$win" "$TOLVO_SHOTS/resize-$1.png"; }

# resize_to W H: the window resized as a player would, the picture laid out anew
resize_to() {
  xdotool windowsize "$win" "$1" "$2"
  wait_for "resized to $1x$2: the picture fills its place, black bars beyond" $SOON \
    picture_shows "$win" "$1" "$2"
}

# the mode keys at once, the window back at W by H with the picture of its shape, where it stood
# or centred on the screen (after a burst the window manager sometimes centres it anew), never
# left in a corner
burst() {
  local before centred="$(((1920 - $1) / 2)),$(((1080 - $2) / 2))"
  before=$(window_place "$win")
  xdotool windowfocus --sync "$win" 2>/dev/null
  xdotool key --delay 20 F1 F2 F1 Escape F1 F1 Escape F2
  wait_for "a burst of F1, F2 and Escape at $1x$2: the window at its size, the picture of its shape" \
    $SOON picture_shows "$win" "$1" "$2"
  local place
  place=$(window_place "$win")
  check "and where it stood ($before) or centred, not at $place" \
    [ "$place" = "$before" -o "$place" = "$centred" ]
}

start_game
wait_for "on a 1920x1080 screen the window opens at 1200x900" $SOON picture_shows "$win" 1200 900
shot open
resize_to 1000 700
shot odd
resize_to 1500 650 # bars beside
resize_to 700 900  # bars above and below
burst 700 900
resize_to 1000 700
burst 1000 700
press "$win" F1
wait_for "F1: the picture 1440x1080 between bars on the screen" $SOON \
  picture_shows "$win" 1920 1080
shot full
press "$win" Escape
wait_for "Escape gives back the 1000x700 window" $SOON picture_shows "$win" 1000 700
stop_game "resized"
check "the player's size is kept" grep -qx 'window 1000x700' "$XDG_CONFIG_HOME/tolvo-racer/settings"

start_game
wait_for "the next start opens at the kept 1000x700" $SOON picture_shows "$win" 1000 700
press "$win" F1
press "$win" F2
wait_for "F1 then F2 give it back" $SOON picture_shows "$win" 1000 700
stop_game "kept"

# the wide view fills the window whatever its shape, up to 2.4 times as wide as high
start_game --wide
wait_for "wide: the kept 1000x700 window, filled to its corners" $SOON \
  picture_shows "$win" 1000 700 0 0 1000 700
xdotool windowsize "$win" 1500 650
wait_for "wide, resized to 1500x650: filled to its corners" $SOON \
  picture_shows "$win" 1500 650 0 0 1500 650
shot wide
burst_wide() {
  xdotool windowfocus --sync "$win" 2>/dev/null
  xdotool key --delay 20 F1 F2 F1 Escape
  wait_for "wide: a burst of mode keys leaves the 1500x650 window filled" $SOON \
    picture_shows "$win" 1500 650 0 0 1500 650
}
burst_wide
stop_game "wide"

# a kept size larger than the screen: within it
sed -i 's/^window .*/window 3000x2000/' "$XDG_CONFIG_HOME/tolvo-racer/settings"
start_game
within_screen() {
  local s
  s=$(window_size "$win")
  seen=$s
  [ -n "$s" ] && ((${s%x*} <= 1920 && ${s#*x} <= 1080))
}
wait_for "a kept 3000x2000 opens within the 1920x1080 screen" $SOON within_screen
stop_game "larger than the screen"

# a window another program makes far larger than the screen in a race, up to one too large to
# have a surface in memory: the game runs on, shows the picture again once the window is back
# at a size of its own, and keeps the race at the close
start_game
xdotool windowsize "$win" 800 600
wait_for "huge: an 800x600 window" $SOON size_is "$win" 800x600
press_for "huge: A starts a race" "$win" a $SOON colour_over "$win" $COUNTDOWN 100
for size in 16384x12288 30000x30000; do
  xdotool windowsize "$win" ${size/x/ }
  wait_for "huge: the window made $size" $SOON size_is "$win" "$size"
  sleep $NOTHING_WAIT # it would end at once: a fixed wait
  check "huge: the game runs on in a $size window" kill -0 "$pid"
done
resize_to 1000 700
stop_game "huge"
check "huge: the race is kept" [ -s "$XDG_DATA_HOME/tolvo-racer/last.replay" ]
[ -s "$work/stderr" ] && sed "s/^/  stderr: /" "$work/stderr"
check "nothing on stderr" [ ! -s "$work/stderr" ]

finish
