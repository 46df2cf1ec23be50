#!/usr/bin/env bash
# The Debian package, made by cpack into a temporary folder: its name, section and dependencies,
# the game in /usr/games and its files in /usr/share/games/tolvo-racer, its text face the system's
# (fonts-freefont-ttf's), the copyright and changelog where Debian keeps them, and no error from
# lintian. As root it is then installed with apt-get (waiting for another install's locks), says
# its version, shows the road started from / with the system's face, and is removed again with
# what its install brought, on every way out. Skipped when not root; a tolvo-racer package
# installed before is left alone and the run fails as NOT TESTED (status 3), since nothing was
# installed.
# Usage: package.sh BUILD_DIR VERSION TIME_LIMIT (run from the repository root; TIME_LIMIT is
# ctest's, past which it kills the test with SIGKILL, which no trap sees)
set -u
build=$(realpath "$1")
version=$2
time_limit=$3
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/installed.sh"
# apt waits this many seconds in all for the locks of another install (an unattended upgrade, a
# second test run), and takes up to APT_WORK seconds more to install or remove
LOCK_WAIT=90
APT_WORK=60
apt=("$(dirname "$0")/../../scripts/apt-get-waiting" "$LOCK_WAIT")
NOT_TESTED=3 # the exit status when the install could not be checked
# The test's own time limit leaves room before ctest's for an apt call under way and the clean-up's
# purge, and lies past the lock waits of its install and purge, which alone never reach it.
own_limit=$((time_limit - 2 * (LOCK_WAIT + APT_WORK)))
if [ "$own_limit" -le $((2 * LOCK_WAIT)) ]; then
  bad "ctest's time limit of $time_limit s leaves too little room for apt's lock waits"
  finish
  exit
fi
ends_by "$own_limit"
# the system's text face the package links, as CPack was told it
system_font=$(sed -n 's/^set(CPACK_TOLVO_SYSTEM_FONT "\(.*\)")$/\1/p' "$build/CPackConfig.cmake")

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
check "it depends on fonts-freefont-ttf for its text face" grep -q '\bfonts-freefont-ttf\b' <(field Depends)

dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./|/|' >"$work/contents"
for f in /usr/games/tolvo-racer /usr/share/games/tolvo-racer/font/freesansbold.ttf \
  /usr/share/games/tolvo-racer/image_pr/title.png /usr/share/games/tolvo-racer/sound_pr/bgm_0.ogg \
  /usr/share/doc/tolvo-racer/copyright /usr/share/doc/tolvo-racer/changelog.Debian.gz \
  /usr/share/man/man6/tolvo-racer.6.gz /usr/share/applications/org.tolvoracer.TolvoRacer.desktop \
  /usr/share/icons/hicolor/32x32/apps/tolvo-racer.png; do
  check "the package holds $f" grep -qx "$f" "$work/contents"
done
check "every file in it is owned by root" [ -z "$(dpkg-deb -c "$deb" | awk '$2 != "root/root"')" ]
face=/usr/share/games/tolvo-racer/font/freesansbold.ttf
# the target of the link $1 in the package, made absolute
link_target() {
  dpkg-deb -c "$deb" | awk -v f=".$1" '$1 ~ /^l/ && $6 == f { print $8 }' |
    xargs -r -I{} realpath -m "$(dirname "$1")/{}"
}
check "its text face is a link to the system's, $system_font" [ "$(link_target $face)" = "$system_font" ]
check "it holds no font file of its own, nor the face's licence" \
  [ -z "$(dpkg-deb -c "$deb" | awk '$1 !~ /^[dl]/ && $6 ~ /\.(ttf|otf)$|\/font\//')" ]

lintian --no-tag-display-limit "$deb" >"$work/lintian" 2>/dev/null
check "lintian finds no error" bash -c "! grep '^E:' '$work/lintian'"
check "nor a font file the system has" not grep -q duplicate-font-file "$work/lintian"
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
# from here the package is ours, and what its install brings: removed however the test ends (a
# failed check, an interrupt, its own time limit)
installed_packages() {
  dpkg-query -W -f='${db:Status-Abbrev} ${binary:Package}\n' | awk '$1 == "ii" { print $2 }' | sort
}
installed_packages >"$work/before"
# the packages installed since, but the game, that apt installed as another's dependency
brought() {
  comm -13 "$work/before" <(installed_packages) | grep -vx tolvo-racer | grep -xFf <(apt-mark showauto)
}
undo_on_exit() {
  local extra
  extra=$(brought)
  dpkg -s tolvo-racer >/dev/null 2>&1 || [ -n "$extra" ] || return 0
  # shellcheck disable=SC2086
  "${apt[@]}" purge -y -q tolvo-racer $extra >>"$work/apt.log" 2>&1 && return 0
  echo "FAILED: the tolvo-racer package this test installed, or what it brought, could not be removed:"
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
check "its text face is the system's, installed: $(readlink -f $face)" \
  [ "$(readlink -f $face)" = "$system_font" -a -s "$system_font" ]
check "of fonts-freefont-ttf" [ "$(dpkg -S "$system_font" 2>/dev/null | cut -d: -f1)" = fonts-freefont-ttf ]
says_version /usr/games/tolvo-racer "$version"
shows_road_from_root /usr/games/tolvo-racer "the packaged game"
extra=$(brought)
# shellcheck disable=SC2086
"${apt[@]}" purge -y -q tolvo-racer $extra >>"$work/apt.log" 2>&1
purged=$?
check "apt-get purge removes it, and what its install brought${extra:+ (${extra//$'\n'/ })}" [ "$purged" = 0 ]
check "and the game and its files are gone" \
  [ ! -e /usr/games/tolvo-racer -a ! -e /usr/share/games/tolvo-racer ]
check "the packages installed are those before" cmp -s "$work/before" <(installed_packages)
finish
