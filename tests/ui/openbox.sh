# What the window tests under a real window manager share: openbox on the
# virtual display, the program's windows found by title, and their places and
# stacking as the window manager has them. Sourced by the scripts after they
# set `name` (the script's name, for its messages); they keep the program's
# process id in `pid` and a scratch folder in `work`.

for tool in xvfb-run openbox xdotool xwininfo xprop import convert; do
    command -v "$tool" >/dev/null ||
        { echo "$name: $tool is missing (scripts/install-deps.sh test installs it)" >&2; exit 1; }
done

work=$(mktemp -d)
wm=""
pid=""
finish() {
    [ -n "$pid" ] && kill "$pid" 2>/dev/null
    [ -n "$wm" ] && kill "$wm" 2>/dev/null
    rm -rf "$work"
}
trap finish EXIT

# Says what failed and which windows were shown then.
fail() {
    echo "$name: $*" >&2
    xdotool search --onlyvisible --name . 2>/dev/null | while read -r id; do
        echo "    shown: $(xdotool getwindowname "$id") at $(frame_of_id "$id" || client_of "$id")" >&2
    done
    exit 1
}

. "$(dirname "$0")/wait.sh"

# The id of the first visible window whose title matches $1.
window() {
    xdotool search --onlyvisible --name "$1" | head -n 1
}

wait_for_window() {
    wait_until "[ -n \"\$(window '$1')\" ]" "a window \"$1\""
}

# "left top width height" of a window's client area, as the X server has it.
client_of() {
    info=$(xwininfo -id "$1")
    echo "$(echo "$info" | sed -n 's/.*Absolute upper-left X: *//p')" \
        "$(echo "$info" | sed -n 's/.*Absolute upper-left Y: *//p')" \
        "$(echo "$info" | sed -n 's/^ *Width: *//p')" \
        "$(echo "$info" | sed -n 's/^ *Height: *//p')"
}

# "left top width height" of the outer frame of window id $1: its client area
# and the frame the window manager says it drew around it.
frame_of_id() {
    extents=$(xprop -id "$1" _NET_FRAME_EXTENTS | sed -n 's/.* = //p' | tr -d ' ')
    [ -n "$extents" ] || return 1
    set -- $(client_of "$1") $(echo "$extents" | tr ',' ' ')
    # client left top width height, frame left right top bottom
    echo "$(($1 - $5)) $(($2 - $7)) $(($3 + $5 + $6)) $(($4 + $7 + $8))"
}

# The outer frame of the window titled $1.
frame_of() {
    id=$(window "$1")
    [ -n "$id" ] || fail "no window \"$1\""
    frame_of_id "$id" || fail "the window manager gives no frame for \"$1\""
}

# The outer frame of the window titled $1 once it is shown and framed; fails
# quietly before.
framed() {
    id=$(window "$1")
    [ -n "$id" ] && frame_of_id "$id"
}

client_size() {
    set -- $(client_of "$(window "$1")")
    echo "$3 $4"
}

# Whether the frames "l t w h" $1 to $4 and $5 to $8 overlap.
overlap() {
    [ "$1" -lt $(($5 + $7)) ] && [ "$5" -lt $(($1 + $3)) ] && [ "$2" -lt $(($6 + $8)) ] && [ "$6" -lt $(($2 + $4)) ]
}

# Whether window id $1 is above window id $2 in the window manager's stacking order.
above() {
    order=$(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //' | tr ',' '\n' |
        while read -r id; do printf '%d\n' "$id"; done)
    upper=$(echo "$order" | grep -n -x "$1" | cut -d: -f1)
    lower=$(echo "$order" | grep -n -x "$2" | cut -d: -f1)
    [ -n "$upper" ] && [ -n "$lower" ] && [ "$upper" -gt "$lower" ]
}

# Waits until the window titled $1 is in front of the map, the key and the
# settings panel; $2 says when.
expect_in_front() {
    front=$(window "$1")
    for view in "^Religious Landscape$" "^Key$" "^Settings$"; do
        wait_until "above $front $(window "$view")" "\"$1\" in front of \"$view\" ($2)"
    done
}

# Whether the frame of the window titled $1 is centred on the screen.
centred() {
    set -- $(xwininfo -root | sed -n 's/^ *\(Width\|Height\): *//p') $(framed "$1") || return 1
    [ "$3" -eq $((($1 - $5) / 2)) ] && [ "$4" -eq $((($2 - $6) / 2)) ]
}

# Clicks the exit question's "Yes" ($1 = yes) or "No" ($1 = no) once the
# question is in its place; a click, since the question keeps the focus
# where it was last left.
answer_exit_question() {
    wait_for_window "^Exit"
    wait_until "centred '^Exit'" "the exit question centred by its frame"
    case "$1" in
    yes) xdotool mousemove --window "$(window "^Exit")" 69 84 click 1 ;;
    no) xdotool mousemove --window "$(window "^Exit")" 189 84 click 1 ;;
    esac
}

viewable() {
    xwininfo -id "$1" | grep -q "Map State: IsViewable"
}

# Gives window id $1 the keyboard, as a click on it would.
activate() {
    xdotool windowactivate --sync "$1" 2>/dev/null || true
}

# The window manager announces itself on the root window once it runs. The
# virtual display may not take connections at once: a window manager that
# could not open it is started again.
wm_running() {
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'
}
# Starts openbox, again whenever it has ended without announcing itself.
wm_started() {
    wm_running && return 0
    if [ -z "$wm" ] || ! kill -0 "$wm" 2>/dev/null; then
        openbox --sm-disable >/dev/null 2>&1 &
        wm=$!
    fi
    return 1
}
start_openbox() {
    wait_until wm_started "openbox to start"
}

# Answers the exit question "Yes" and waits for the program to end.
exit_program() {
    activate "$(window "^Steeplewood")"
    xdotool key ctrl+x
    answer_exit_question yes
    wait_until "! kill -0 $pid" "the program to end on \"Yes\""
    pid=""
}
