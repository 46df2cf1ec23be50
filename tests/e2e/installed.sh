# Shared checks of an installed game (install.sh, package.sh): started from / it finds its files
# beside its own folder and shows the road, and it says its version. Needs lib.sh.

ROAD_GREY="160,160,160" # the road surface of the road view
MIN_ROAD_PIXELS=20000   # of the 800x600 window: the road fills a good part of its lower half

# how many pixels of the screenshot PNG $1 have the colour R,G,B $2
pixels_of() { convert "$1" -depth 8 txt:- 2>/dev/null | grep -c "($2)"; }
# a screenshot of window $1 shows the road, kept as $work/road.png; false without a window (import
# given no window id waits for a click on one)
road_shows() {
  [ -n "$1" ] || { seen="no window"; return 1; }
  import -window "$1" "$work/road.png" 2>/dev/null
  road=$(pixels_of "$work/road.png" "$ROAD_GREY")
  seen="$road grey pixels"
  [ "${road:-0}" -ge "$MIN_ROAD_PIXELS" ]
}

# the game $1 (an absolute path), started from / with no sound device: its window opens and a
# screenshot of it shows the road; a close request ends it with status 0. $2 names it in the lines.
shows_road_from_root() {
  local game=$1 what=$2 pid win
  start_x
  (cd / && SDL_AUDIODRIVER=dummy exec "$game" 2>"$work/road.err") &
  pid=$!
  win=$(find_window)
  check "$what: started from /, its window opens" [ -n "$win" ]
  local road
  wait_for "$what: the window shows the road" $SOON road_shows "$win"
  kill -TERM "$pid"
  wait_exit "$pid" $SOON
  check "$what: a close request ends it with status 0" [ "$exit_status" = 0 ]
  check "$what: nothing on stderr" [ ! -s "$work/road.err" ]
  stop_x
}

# the game $1 prints "tolvo-racer VERSION" for --version and -V, from /
says_version() {
  local game=$1 version=$2 flag
  for flag in --version -V; do
    check "$flag prints tolvo-racer $version" [ "$(cd / && "$game" "$flag")" = "tolvo-racer $version" ]
  done
}
