#!/bin/sh
# Installs the Debian packages that a goal needs, only those still missing.
# Usage: scripts/install-deps.sh run|test|bench|format
set -eu

build="g++ cmake make libcli11-dev"
qt="qt6-base-dev qt6-charts-dev qt6-svg-dev libqt6opengl6-dev libgl-dev fonts-liberation fonts-dejavu-core"
testing="libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth xdotool imagemagick openbox x11-utils"
# The Python package, its tests and benchmarks, for Debian's /usr/bin/python3.
python="pybind11-dev python3-dev python3-numpy python3-pandas python3-distributed python3-pytest python3-matplotlib
python3-setuptools python3-wheel python3-pip python3-venv"
format="clang-format"

case "${1:-}" in
    run) wanted="$build $qt" ;;
    test) wanted="$build $qt $testing $python $format" ;;
    bench) wanted="$build $qt $testing $python" ;;
    format) wanted="$format" ;;
    *) echo "usage: $0 run|test|bench|format" >&2; exit 2 ;;
esac

missing=""
for package in $wanted; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing="$missing $package"
done
[ -z "$missing" ] && exit 0

echo "Installing:$missing"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
$sudo apt-get update -q
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends $missing
