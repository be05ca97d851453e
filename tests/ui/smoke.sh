#!/bin/sh
# Starts the real program on a virtual 1280 x 1024 screen, drives it from the
# keyboard as a user would, checks a screenshot of the map and that "Yes" to
# the exit question ends the program; then starts it with a long run on its
# command line and checks that the map follows the run, that Stop (Ctrl+G,
# and its mnemonic Alt+T) holds it and that Ctrl+X is answered while it goes.
# Usage: smoke.sh path/to/steeplewood [screenshot.png]
set -eu

program="$1"
shot="${2:-$(mktemp --suffix=.png)}"
for tool in xvfb-run xdotool import convert; do
    command -v "$tool" >/dev/null || { echo "smoke: $tool is missing (scripts/install-deps.sh test installs it)" >&2; exit 1; }
done

# Runs on the virtual display.
drive() {
    program="$1"
    shot="$2"
    "$program" &
    pid=$!

    fail() {
        echo "smoke: $*" >&2
        kill "$pid" 2>/dev/null
        exit 1
    }
    . "$(dirname "$0")/wait.sh"
    # Waits for a visible window whose title matches $1.
    wait_for() {
        wait_until "xdotool search --onlyvisible --name '$1'" "a window \"$1\""
    }
    # Waits until that window has the keyboard: with no window manager, the
    # program gives a new window the focus only some time after it shows, and
    # keys sent before then are lost.
    wait_for_keyboard() {
        wait_for "$1"
        wait_until "xdotool search --onlyvisible --name '$1' | grep -qx \"\$(xdotool getwindowfocus)\"" \
            "the keyboard in the window \"$1\""
    }

    wait_for_keyboard "^Steeplewood"
    xdotool key ctrl+s
    wait_for_keyboard "^Set Parameters"
    # 3 large and 8 small churches, ratio 7, then OK by Enter.
    xdotool type 3
    xdotool key Tab
    xdotool type 8
    xdotool key Tab
    xdotool type 7
    xdotool key Return
    wait_for "^Religious Landscape"
    xdotool key ctrl+r ctrl+r ctrl+e ctrl+r ctrl+r
    wait_until "map_shows_churches '$shot'" "the map to show the churches' colours"

    xdotool key ctrl+x
    wait_for_keyboard "^Exit"
    xdotool key space  # "Yes" holds the focus
    wait_until "! kill -0 $pid" "the program to end on \"Yes\""
    wait "$pid"

    # A million cycles take minutes: they run between the events.
    "$program" --large 2 --small 4 --kindlewick --seed 1 --cycles 1000000 &
    pid=$!
    wait_for_keyboard "^Steeplewood"
    wait_until "! map_stands_still '$shot'" "the map to follow the command line's cycles"
    xdotool key ctrl+g
    wait_until "map_stands_still '$shot'" "the map to stand still after Stop"
    xdotool key ctrl+g
    wait_until "! map_stands_still '$shot'" "the map to follow Go"
    # Stop's own mnemonic, Alt+T: Alt+S is Set Religious Landscape's.
    xdotool key alt+t
    wait_until "map_stands_still '$shot'" "the map to stand still after Alt+T"
    [ -z "$(xdotool search --onlyvisible --name '^Set Parameters')" ] || fail "Alt+T opened the landscape dialog"
    xdotool key ctrl+g
    wait_until "! map_stands_still '$shot'" "the map to follow Go again"
    asked=$(date +%s%N)
    xdotool key ctrl+x
    wait_for_keyboard "^Exit"
    echo "smoke: during a run, the exit question came $((($(date +%s%N) - asked) / 1000000)) ms after Ctrl+X"
    xdotool key space
    wait_until "! kill -0 $pid" "the program to end on \"Yes\""
    wait "$pid"
}

# The number of the 11 church colours that the middle of the screen shot $1 shows.
church_colours_in_map() {
    colours=$(convert "$1" -crop 400x400+440+312 +repage -unique-colors txt:- | grep -o '#[0-9A-F]\{6\}' | sort -u)
    found=0
    for colour in '#0000FF' '#008000' '#FF0000' '#FFFF00' '#00FFFF' '#00FF00' '#FF00FF' '#800000' '#800080' '#008080' \
        '#000080'; do
        echo "$colours" | grep -q "$colour" && found=$((found + 1))
    done
    echo "$found"
}

# Takes a screen shot into $1 and tells whether the map in it shows at least 8 church colours.
map_shows_churches() {
    import -window root "$1" && [ "$(church_colours_in_map "$1")" -ge 8 ]
}

# Whether two screen shots, one after the other, show the same map ($1 for the second).
map_stands_still() {
    import -window root "$1.before.png" && import -window root "$1" &&
        [ "$(compare -metric AE "$1.before.png" "$1" null: 2>&1)" = 0 ]
}

if [ -n "${SMOKE_ON_DISPLAY:-}" ]; then
    drive "$program" "$shot"
    exit 0
fi
. "$(dirname "$0")/virtual_display.sh"
SMOKE_ON_DISPLAY=1 on_virtual_display 1280x1024 "$0" "$program" "$shot"

# The map lies in the middle of the screen and shows several church colours.
echo "smoke: the map shows $(church_colours_in_map "$shot") church colours and the program ended on \"Yes\""
