#!/bin/sh
# Starts the desktop program, which needs a display to open its windows on.
# Usage: scripts/start.sh path/to/steeplewood
set -eu

program="${1:-build/app/steeplewood}"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "No display found (DISPLAY and WAYLAND_DISPLAY are unset); start it on a virtual one with: xvfb-run -s \"-screen 0 1280x1024x24\" $program" >&2
    exit 1
fi
exec "$program"
