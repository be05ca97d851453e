#!/bin/sh
# Installs the Debian packages that a goal needs, only those still missing,
# and for the browser edition the npm packages of package-lock.json.
# Usage: scripts/install-deps.sh run|test|bench|format|web|deb|r
set -eu

build="g++ cmake make libcli11-dev"
qt="qt6-base-dev qt6-charts-dev qt6-svg-dev libqt6opengl6-dev libgl-dev fonts-liberation fonts-dejavu-core"
testing="libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth xdotool imagemagick openbox x11-utils"
# The Python package, its tests and benchmarks, for Debian's /usr/bin/python3 (build to
# pack its wheel, packaging to check its version, flake8 for its lint, mypy to check its
# type stubs with the documents' examples).
python="pybind11-dev python3-dev python3-numpy python3-pandas python3-distributed python3-pytest python3-matplotlib
python3-scipy python3-setuptools python3-wheel python3-pip python3-venv python3-build python3-packaging
python3-pil flake8 mypy"
# The R package: Rcpp for its glue, testthat (with processx, to interrupt a
# child R) for its tests, knitr and rmarkdown (with pandoc) for its vignette,
# yaml to write its citation from CITATION.cff; lhs for docs/batch.md's Latin
# hypercube, which the documents' test runs.
r="r-base-core r-cran-rcpp r-cran-testthat r-cran-processx r-cran-knitr r-cran-rmarkdown r-cran-yaml r-cran-lhs"
# Movies as MP4 and WebM (without them, GIF only).
video="pkg-config libavcodec-dev libavformat-dev libswscale-dev libavutil-dev"
format="clang-format"
# The browser edition: Debian's emscripten (with the system libraries built
# for it, and acorn for its optimizer) and, for its tests and benchmarks,
# Debian's Chromium, driven by playwright-core from npm.
web="emscripten node-acorn chromium fonts-liberation"
# The Debian package: its build (make deb runs make web, which installs the
# above) and its check.
deb="debhelper help2man lintian"

case "${1:-}" in
    run) wanted="$build $qt $video" ;;
    test) wanted="$build $qt $video $testing $python $r $format $web" ;;
    bench) wanted="$build $qt $video $testing $python $r $web" ;;
    format) wanted="$format" ;;
    web) wanted="$web" ;;
    deb) wanted="$build $qt $video $deb" ;;
    r) wanted="$build $qt $video $r" ;;
    *) echo "usage: $0 run|test|bench|format|web|deb|r" >&2; exit 2 ;;
esac

# The npm packages exactly as locked, never a browser of their own: the tests
# drive /usr/bin/chromium. Skipped when the installed ones match the lock.
install_npm_packages() {
    cd "$(dirname "$0")/.."
    installed=node_modules/.installed-package-lock.json
    cmp -s package-lock.json "$installed" && return 0
    PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund
    cp package-lock.json "$installed"
}

missing=""
for package in $wanted; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing="$missing $package"
done
if [ -n "$missing" ]; then
    echo "Installing:$missing"
    sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo apt-get update -q
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends $missing
fi
case "$1" in
    test|bench|web) install_npm_packages ;;
esac
