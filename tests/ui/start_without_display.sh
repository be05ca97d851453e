#!/bin/sh
# The desktop program answers --help and refuses a bad command line before it
# needs a display: run here with none, on a platform that would need one.
set -u
program="$1"
failed=0
check() {  # expected status, expected text on the stream named, then the arguments
    status="$1" stream="$2" text="$3"
    shift 3
    out=$(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$program" "$@" 2>/tmp/start_err.$$)
    got=$?
    err=$(cat /tmp/start_err.$$)
    [ "$stream" = out ] && shown="$out" || shown="$err"
    case "$shown" in *"$text"*) found=1 ;; *) found=0 ;; esac
    if [ "$got" -ne "$status" ] || [ "$found" -ne 1 ]; then
        echo "FAIL: $* -> status $got (wanted $status); stdout: $out; stderr: $err"
        failed=1
    fi
}
check 0 out "Usage: steeplewood [options] [FILE]" --help
check 2 err 'steeplewood: --large "9": 9 is not allowed; allowed: 0 to 3' --large 9
check 2 err 'steeplewood: "/nonexistent.state"' /nonexistent.state
rm -f /tmp/start_err.$$
[ "$failed" -eq 0 ] && echo "start without a display: 3 passed, 0 failed"
exit "$failed"
