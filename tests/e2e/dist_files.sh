#!/usr/bin/env bash
# The hand-written files of dist/ as the tools that read them judge them: the desktop entry by
# desktop-file-validate, the software-centre entry by appstreamcli (no errors or warnings), the
# manual page rendered by man without a warning; each names the project's version, and the
# desktop entry's icon is one the install provides.
# Usage: dist_files.sh VERSION (run from the repository root)
set -u
version=$1
source "$(dirname "$0")/lib.sh"
id=org.tolvoracer.TolvoRacer

check "desktop-file-validate passes the desktop entry" \
  desktop-file-validate "dist/$id.desktop"
check "it says nothing either" [ -z "$(desktop-file-validate "dist/$id.desktop" 2>&1)" ]
check "the desktop entry is in Game and ArcadeGame" grep -qx 'Categories=Game;ArcadeGame;' "dist/$id.desktop"
check "its icon is the one installed" grep -qx 'Icon=tolvo-racer' "dist/$id.desktop"

appstreamcli validate --no-net --no-color "dist/$id.metainfo.xml" >"$work/appstream" 2>&1
check "appstreamcli validate --no-net passes the metainfo" [ "$?" = 0 ]
check "with neither an error nor a warning" bash -c "! grep -q '^[EW]:' '$work/appstream'"
check "the metainfo launches the desktop entry" \
  grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "dist/$id.metainfo.xml"
check "the metainfo's id is $id" grep -q "<id>$id</id>" "dist/$id.metainfo.xml"

MANWIDTH=80 man --warnings -l dist/tolvo-racer.6 >"$work/man.txt" 2>"$work/man.err"
check "the manual page renders" [ "$?" = 0 -a -s "$work/man.txt" ]
check "without a warning" [ ! -s "$work/man.err" ]
for section in NAME SYNOPSIS DESCRIPTION OPTIONS CONTROLS FILES; do
  check "the manual page has $section" grep -qx "$section" "$work/man.txt"
done

# the version is the project's everywhere it is written
check "the manual page is of version $version" grep -q "^\.TH .*\"Tolvo Racer $version\"" dist/tolvo-racer.6
check "the metainfo's newest release is $version" \
  [ "$(grep -o '<release version="[^"]*"' "dist/$id.metainfo.xml" | head -n1)" = "<release version=\"$version\"" ]
check "the changelog's newest entry is $version-1" \
  [ "$(head -n1 dist/changelog)" = "tolvo-racer ($version-1) unstable; urgency=medium" ]

finish
