#!/bin/sh
# Installs the build into a temporary prefix and runs the installed programs
# from there: what a user gets from `make install PREFIX=...`.
# Usage: install_test.sh BUILD_FOLDER WITH_QT(0/1) WITH_VIDEO(0/1) [WEB_PAGE]
set -eu
build=$1
with_qt=$2
with_video=$3
web_page=${4:-}
here=$(cd "$(dirname "$0")" && pwd)
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
fail() { echo "install test: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" > /dev/null
PATH="$prefix/bin:$PATH"
cd "$prefix"

[ "$(command -v steeplewood-batch)" = "$prefix/bin/steeplewood-batch" ] || fail "steeplewood-batch is not on the PATH"
steeplewood-batch --version | grep -q '^steeplewood-batch [0-9][0-9.]* (source revision .*)$' || fail "--version"
steeplewood-batch --small 1 --cycles 3 --seed 1 --quiet --out run.csv
[ "$(wc -l < run.csv)" -eq 5 ] || fail "a short run did not write its five lines"
grep -q '"runs": 1,' run.csv.json || fail "the run's record is missing"
if [ "$with_video" = 1 ]; then
    # The video module is found where it was installed.
    steeplewood-batch --small 1 --cycles 3 --seed 1 --quiet --movie run.mp4 --out run.csv
    [ "$(head -c 8 run.mp4 | tail -c 4)" = ftyp ] || fail "--movie did not write an MP4"
fi
# Every document and picture that the installed documents link to is there.
"$here/documents_linked.sh" "$prefix/share/doc/steeplewood"

if [ "$with_qt" = 1 ]; then
    # The pictures module is found where it was installed.
    steeplewood-batch --small 1 --cycles 3 --seed 1 --quiet --map map.png --out run.csv
    [ "$(head -c 4 map.png | tail -c 3)" = PNG ] || fail "--map did not draw a PNG"
    [ "$(command -v steeplewood)" = "$prefix/bin/steeplewood" ] || fail "steeplewood is not on the PATH"
    steeplewood --version | grep -q '^steeplewood [0-9]' || fail "steeplewood --version"
    entry=share/applications/steeplewood.desktop
    grep -qx 'Exec=steeplewood' "$entry" || fail "the desktop entry does not start steeplewood"
    grep -qx 'Icon=steeplewood' "$entry" || fail "the desktop entry names no icon"
    grep -q '<svg' share/icons/hicolor/scalable/apps/steeplewood.svg || fail "the icon is not installed"
fi
if [ -f "$web_page" ]; then
    cmp -s "$web_page" share/doc/steeplewood/steeplewood.html || fail "the browser edition is not in the documents"
fi
echo "installed and ran from $prefix"
