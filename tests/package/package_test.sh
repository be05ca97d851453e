#!/bin/sh
# Unpacks the Debian package that make deb built into a temporary root and
# runs what it installed from there: the batch program (with its pictures
# module), the desktop program on a virtual screen, the browser edition's
# page, the documents and the manual pages; and lintian over the package,
# which lets no error through and no warning that debian/ does not explain.
# Usage: package_test.sh SOURCE_FOLDER [WEB_PAGE]
# Exits 77 (skipped) while the package is not built.
set -eu
tests=$(cd "$(dirname "$0")/.." && pwd)
fail() {
    echo "package test: $*" >&2
    exit 1
}

# On the virtual screen: the installed desktop program opens its window.
if [ -n "${PACKAGE_TEST_DESKTOP_PROGRAM:-}" ]; then
    "$PACKAGE_TEST_DESKTOP_PROGRAM" --large 2 --small 4 --seed 1 --cycles 5 &
    pid=$!
    trap 'kill "$pid" 2>/dev/null || true' EXIT
    . "$tests/ui/wait.sh"
    wait_until "xdotool search --onlyvisible --name '^Steeplewood'" "the installed steeplewood's window"
    exit 0
fi

source=$1
web_page=${2:-}
version=$(sed -n '1s/^steeplewood (\(.*\)) .*/\1/p' "$source/debian/changelog")
package="$source/build-deb/steeplewood_${version}_$(dpkg --print-architecture).deb"
if [ ! -f "$package" ]; then
    echo "package test: $package is not built (make deb builds it)"
    exit 77
fi
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg-deb --extract "$package" "$root"
cd "$root"

batch=usr/bin/steeplewood-batch
# The package's version is the programs' own.
"$batch" --version | grep -q "^steeplewood-batch ${version%-*} (" || fail "steeplewood-batch --version is not ${version%-*}"
usr/bin/steeplewood --version | grep -q "^steeplewood ${version%-*} (" || fail "steeplewood --version is not ${version%-*}"
# A run, with the map drawn by the pictures module from the package's folder.
"$batch" --small 1 --cycles 2 --seed 1 --summary --quiet --map map.png --out run.csv
[ "$(wc -l < run.csv)" -eq 2 ] || fail "a run did not write its header and summary row"
[ "$(head -c 4 map.png | tail -c 3)" = PNG ] || fail "--map did not draw a PNG"

. "$tests/ui/virtual_display.sh"
PACKAGE_TEST_DESKTOP_PROGRAM="$root/usr/bin/steeplewood" on_virtual_display 1280x1024 "$tests/package/package_test.sh"

page=usr/share/steeplewood/steeplewood.html
[ "$(tail -c 8 "$page")" = "</html>" ] || fail "$page does not end with </html>"
# The WebAssembly module inside, in base64: it starts with "\0asm", version 1.
grep -q '"AGFzbQEAAAA' "$page" || fail "$page holds no WebAssembly module"
if [ -f "$web_page" ]; then
    cmp -s "$web_page" "$page" || fail "$page is not the page $web_page"
fi

"$tests/install/documents_linked.sh" usr/share/doc/steeplewood
for program in steeplewood steeplewood-batch; do
    zcat "usr/share/man/man1/$program.1.gz" | grep -q '^\\fB\\-\\-cycles\\fR' || fail "the manual page of $program does not list --cycles"
done
grep -qx 'Exec=steeplewood' usr/share/applications/steeplewood.desktop || fail "the menu entry does not start steeplewood"
[ -s usr/share/icons/hicolor/scalable/apps/steeplewood.svg ] || fail "the menu entry's icon is missing"

lintian --fail-on error,warning "$package" || fail "lintian found errors or unexplained warnings"
echo "package test: $package unpacked and ran"
