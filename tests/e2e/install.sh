#!/usr/bin/env bash
# `cmake --install` into a fresh prefix: the game in games/, only the files it loads under
# share/games/tolvo-racer/, the desktop entry, the software-centre entry, the manual page and the
# icon at every size in its hicolor folder; the installed game, started from /, finds its files
# there and shows the road, and reads them from there alone.
# Usage: install.sh BUILD_DIR VERSION TIME_LIMIT (run from the repository root; TIME_LIMIT is
# ctest's, past which it kills the test with SIGKILL, which no trap sees)
set -u
build=$(realpath "$1")
version=$2
root=$PWD
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/installed.sh"
CLEAN_UP=30 # s: what the clean-up (the X server, the prefix) takes at the most
ends_by $(($3 - CLEAN_UP))

prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1
check "cmake --install into a fresh prefix succeeds" [ "$?" = 0 ]
game="$prefix/games/tolvo-racer"
data="$prefix/share/games/tolvo-racer"
check "the game is installed as games/tolvo-racer, executable" [ -x "$game" ]

# the data: exactly the files the game loads and the text face's licence
expected=$(cd "$root" && { find image_pr -name '*.png'; find sound_pr -name '*.ogg';
  echo font/freesansbold.ttf; echo font/COPYING; echo font/copyright; } | sort)
check "share/games/tolvo-racer holds the pictures, sounds, text face and its licence, no more" \
  [ "$(cd "$data" && find . -type f | sed 's|^\./||' | sort)" = "$expected" ]
same_as_repository() {
  local f
  for f in $expected; do cmp -s "$root/$f" "$data/$f" || return 1; done
}
check "the installed files are the repository's" same_as_repository

# what a desktop finds the game by
for f in share/applications/org.tolvoracer.TolvoRacer.desktop \
  share/metainfo/org.tolvoracer.TolvoRacer.metainfo.xml share/man/man6/tolvo-racer.6.gz \
  share/doc/tolvo-racer/copyright; do
  check "$f is installed" [ -s "$prefix/$f" ]
done
for size in 16 32 48 64 128 256; do
  icon="$prefix/share/icons/hicolor/${size}x${size}/apps/tolvo-racer.png"
  check "the ${size}x${size} icon is a PNG of that size" \
    [ "$(identify -format '%m %wx%h' "$icon" 2>/dev/null)" = "PNG ${size}x${size}" ]
done
check "the installed manual page is the one in dist/" \
  cmp -s <(gzip -dc "$prefix/share/man/man6/tolvo-racer.6.gz") "$root/dist/tolvo-racer.6"

says_version "$game" "$version"
shows_road_from_root "$game" "the installed game"

# the installed files are the ones read: one removed, the game started from / names it
rm "$data/image_pr/boat.png"
(cd / && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout $STARTED "$game" 2>"$work/missing.err")
check "without its installed boat picture the game ends with status 1" [ "$?" = 1 ]
check "naming image_pr/boat.png" grep -q 'image_pr/boat.png' "$work/missing.err"

finish
