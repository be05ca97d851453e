#!/bin/sh
# The version is written in the files that a release changes together: the
# project's (CMakeLists.txt), the citation's, the Debian package's and the
# README's (its citation and the package's file name).
# Usage: versions_test.sh SOURCE_FOLDER
set -eu
source=$1
project=$(sed -n 's/^project(Steeplewood VERSION \([0-9.]*\) .*/\1/p' "$source/CMakeLists.txt")
citation=$(sed -n 's/^version: "\(.*\)"$/\1/p' "$source/CITATION.cff")
package=$(sed -n '1s/^steeplewood (\(.*\)) .*/\1/p' "$source/debian/changelog")
[ -n "$project" ] || { echo "versions: no project version in CMakeLists.txt" >&2; exit 1; }
[ "$citation" = "$project" ] || { echo "versions: CITATION.cff says $citation, CMakeLists.txt $project" >&2; exit 1; }
[ "${package%-*}" = "$project" ] || { echo "versions: debian/changelog says $package, CMakeLists.txt $project" >&2; exit 1; }
for named in $(grep -o 'Steeplewood, version [0-9.]*\|steeplewood_[0-9.-]*_' "$source/README.md" | sed 's/^.* //'); do
    case "$named" in
        steeplewood_*) [ "$named" = "steeplewood_${package}_" ] || { echo "versions: README.md names $named" >&2; exit 1; } ;;
        *) [ "$named" = "$project" ] || { echo "versions: README.md cites version $named" >&2; exit 1; } ;;
    esac
done
echo "versions: $project everywhere (package $package)"
