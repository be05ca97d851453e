#!/bin/sh
# R CMD build and R CMD check of the staged package, in a fresh folder. The
# check must end without an error or a warning, and every note it gives must
# be one that cran-comments.md explains: the comments name its check.
# Usage: check_package.sh R PACKAGE_FOLDER WORK_FOLDER CRAN_COMMENTS
set -eu
R=$1
package=$2
work=$3
comments=$4
rm -rf "$work"
mkdir -p "$work"
cd "$work"
"$R" CMD build "$package"
# The tests run against the installed package in a test of their own
# (r_tests); the PDF manual would need LaTeX, the help pages are checked
# without it.
status=0
# R CMD build has just built the vignette's output; the check runs its code again.
"$R" CMD check --no-manual --no-tests --no-build-vignettes steeplewood_*.tar.gz || status=$?
log=steeplewood.Rcheck/00check.log
[ "$status" -eq 0 ] || { echo "check_package: R CMD check failed (status $status)" >&2; exit 1; }
if grep -n '\.\.\. WARNING$' "$log" >&2; then
    echo "check_package: R CMD check warned; see $work/$log" >&2
    exit 1
fi
unexplained=0
for check in $(sed -n 's/^\* checking \(.*\) \.\.\. NOTE$/\1/p' "$log" | tr ' ' '~'); do
    check=$(echo "$check" | tr '~' ' ')
    if ! grep -qF "checking $check" "$comments"; then
        echo "check_package: the note of \"checking $check\" is not explained in $comments" >&2
        unexplained=1
    fi
done
[ "$unexplained" -eq 0 ] || exit 1
sed -n 's/^Status: /check_package: /p' "$log"
