#!/usr/bin/env bash
# The Debian package, made by cpack into a temporary folder: its name, section and dependencies,
# the game in /usr/games and its files in /usr/share/games/tolvo-racer, the copyright and
# changelog where Debian keeps them, and no error from lintian. As root it is then installed with
# apt-get (waiting for dpkg's lock), says its version, shows the road started from /, and is
# removed again, on every way out. Skipped when not root; a tolvo-racer package installed before
# is left alone and the run fails as NOT TESTED (status 3), since nothing was installed.
# Usage: package.sh BUILD_DIR VERSION (run from the repository root)
set -u
build=$(realpath "$1")
version=$2
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/installed.sh"
# apt waits this many seconds for dpkg's lock held by another install (an unattended upgrade, a
# second test run), well inside the test's own time limit
LOCK_WAIT=120
apt=("$(dirname "$0")/../../scripts/apt-get-waiting" "$LOCK_WAIT")
NOT_TESTED=3 # the exit status when the install could not be checked

cpack -G DEB -B "$work/pkg" --config "$build/CPackConfig.cmake" >"$work/cpack.log" 2>&1
check "cpack makes the package" [ "$?" = 0 ]
deb=$(ls "$work"/pkg/tolvo-racer_"$version"-1_*.deb 2>/dev/null)
check "named tolvo-racer_$version-1_ARCH.deb" [ -n "$deb" ]
[ -n "$deb" ] || { cat "$work/cpack.log"; finish; exit; }

field() { dpkg-deb -f "$deb" "$1"; }
check "its section is games" [ "$(field Section)" = games ]
check "its version is $version-1" [ "$(field Version)" = "$version-1" ]
check "it has a maintainer" [ -n "$(field Maintainer)" ]
check "its description has a summary and a body" [ "$(field Description | wc -l)" -ge 3 ]
for lib in libsdl2-2.0-0 libsdl2-image-2.0-0 libsdl2-ttf-2.0-0 libsdl2-mixer-2.0-0 libpng16-16 libc6; do
  check "dpkg-shlibdeps found the dependency on $lib" grep -q "\b$lib\b" <(field Depends)
done

dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./|/|' >"$work/contents"
for f in /usr/games/tolvo-racer /usr/share/games/tolvo-racer/font/freesansbold.ttf \
  /usr/share/games/tolvo-racer/image_pr/title.png /usr/share/games/tolvo-racer/sound_pr/bgm_0.ogg \
  /usr/share/doc/tolvo-racer/copyright /usr/share/doc/tolvo-racer/changelog.Debian.gz \
  /usr/share/man/man6/tolvo-racer.6.gz /usr/share/applications/org.tolvoracer.TolvoRacer.desktop \
  /usr/share/icons/hicolor/32x32/apps/tolvo-racer.png; do
  check "the package holds $f" grep -qx "$f" "$work/contents"
done
check "every file in it is owned by root" [ -z "$(dpkg-deb -c "$deb" | awk '$2 != "root/root"')" ]

lintian --no-tag-display-limit "$deb" >"$work/lintian" 2>/dev/null
check "lintian finds no error" bash -c "! grep '^E:' '$work/lintian'"
grep '^[EW]:' "$work/lintian"

if [ "$(id -u)" -ne 0 ]; then
  echo "skipped: installing the package with apt-get needs root"
  finish
  exit
fi
if dpkg -s tolvo-racer >/dev/null 2>&1; then
  finish
  echo "NOT TESTED: a tolvo-racer package was installed before this test, and is left as it is;"
  echo "  installing and removing the package went unchecked (apt-get purge tolvo-racer, then run again)"
  exit "$NOT_TESTED"
fi
# from here the package is ours: removed however the test ends (a failed check, an interrupt)
undo_on_exit() {
  dpkg -s tolvo-racer >/dev/null 2>&1 || return 0
  "${apt[@]}" purge -y -q tolvo-racer >>"$work/apt.log" 2>&1 && return 0
  echo "FAILED: the tolvo-racer package this test installed could not be removed:"
  tail -n 5 "$work/apt.log"
  return 1
}
# an interrupt, a close request or a hang-up ends the test through its exit trap
trap 'exit 130' INT
trap 'exit 143' TERM
trap 'exit 129' HUP
"${apt[@]}" install -y -q --no-install-recommends "$deb" >"$work/apt.log" 2>&1
installed=$?
check "apt-get installs the package" [ "$installed" = 0 ]
[ "$installed" = 0 ] || tail -n 5 "$work/apt.log"
says_version /usr/games/tolvo-racer "$version"
shows_road_from_root /usr/games/tolvo-racer "the packaged game"
"${apt[@]}" purge -y -q tolvo-racer >>"$work/apt.log" 2>&1
check "apt-get purge removes it" [ "$?" = 0 ]
check "and the game and its files are gone" \
  [ ! -e /usr/games/tolvo-racer -a ! -e /usr/share/games/tolvo-racer ]
finish
