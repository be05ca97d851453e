#!/bin/sh
# The revision script that every build runs, on a checkout of its own: it
# names the commit, marks a changed tree -dirty and the clean one again, says
# "unknown" outside git, and leaves its source untouched (so nothing
# recompiles) while the revision stays the same.
# Usage: source_revision_test.sh SOURCE_REVISION_SCRIPT
set -eu
script=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "source revision test: $*" >&2; exit 1; }
revision() {
    cmake -D SOURCE="$1" -D OUTPUT="$work/SourceRevision.cpp" -P "$script"
    sed -n 's/^const char\* const SourceRevision = "\(.*\)";$/\1/p' "$work/SourceRevision.cpp"
}

mkdir "$work/tree" "$work/plain"
cd "$work/tree"
git init -q && git config user.email test@example.org && git config user.name test
echo one > file && git add file && git commit -qm one
commit=$(git rev-parse --short HEAD)
[ "$(revision "$work/tree")" = "$commit" ] || fail "a clean tree is not named by its commit"
touch -d "2000-01-01" "$work/SourceRevision.cpp"
written=$(stat -c %Y "$work/SourceRevision.cpp")
revision "$work/tree" > /dev/null
[ "$(stat -c %Y "$work/SourceRevision.cpp")" = "$written" ] || fail "the same revision rewrote its source"
echo two > file
[ "$(revision "$work/tree")" = "$commit-dirty" ] || fail "a changed tree is not marked -dirty"
git commit -qam two
[ "$(revision "$work/tree")" = "$(git rev-parse --short HEAD)" ] || fail "a new commit is not named"
[ "$(revision "$work/plain")" = unknown ] || fail "a tree outside git is not unknown"
