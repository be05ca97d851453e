#!/bin/sh
# Runs the real program under a real window manager (openbox) on a virtual
# screen of the size given, as at a class's projector, and checks with the
# window manager's own frames and stacking order: the main window fills the
# screen with a fixed border and goes back when dragged away; no view covers
# its menu bar, at the first set-up as at a later one; the views are stacked
# settings panel, key, map; the census history opens beside the map, clear of
# the map, the key and the menu bar (and of the settings panel where the
# screen has room), and in front of the views, also after "Open State...";
# its file dialog and message box leave the main menu usable; a view or a
# dialog minimised by itself comes back, the census history stays minimised
# without the main window, and the main window takes every window along. On
# a screen lower than 550 pixels a landscape on the command line is not set up.
# Usage: screen_sizes.sh path/to/steeplewood WIDTHxHEIGHT [screenshot.png]
set -eu

program="$1"
size="$2"
shot="${3:-}"
name="screen_sizes $size"
if [ -z "${WM_ON_DISPLAY:-}" ]; then
    . "$(dirname "$0")/virtual_display.sh"
    WM_ON_DISPLAY=1 on_virtual_display "$size" "$0" "$@"
    exit
fi
. "$(dirname "$0")/openbox.sh"
screen_width=${size%x*}
screen_height=${size#*x}

# The splash's light blue, which begins where the menu bar ends.
splash_colour='#BAD6FF'

take_shot() {
    [ -z "$shot" ] || import -window root -depth 8 "$shot"
}

# The screen row below the main window's menu bar, read off the screen at the
# right end of the window, where the run status leaves a margin and no view
# lies: the first row of the client area in the splash's colour.
menu_bar_bottom() {
    set -- $(client_of "$(window "^Steeplewood")")
    import -window root -depth 8 "$work/screen.png"
    offset=$(convert "$work/screen.png" -crop "1x120+$(($1 + $3 - 1))+$2" +repage txt:- |
        grep -i "$splash_colour" | head -n 1 | cut -d, -f2 | cut -d: -f1)
    [ -n "$offset" ] || fail "no splash below the menu bar"
    echo $(($2 + offset))
}

# Whether the main window's frame fills the screen and the window manager
# offers neither resizing nor maximizing.
main_window_fixed() {
    [ "$(frame_of "^Steeplewood")" = "0 0 $screen_width $screen_height" ] || return 1
    ! xprop -id "$(window "^Steeplewood")" _NET_WM_ALLOWED_ACTIONS | grep -q -e RESIZE -e MAXIMIZE
}

# Whether the views lie wholly on the screen below the menu bar (row $1) and
# are stacked settings panel, key, map from the back.
views_settled() {
    for view in "^Religious Landscape$" "^Key$" "^Settings$"; do
        frame=$(framed "$view") || return 1
        set -- "$1" $frame
        [ "$3" -ge "$1" ] && [ "$2" -ge 0 ] && [ $(($2 + $4)) -le "$screen_width" ] &&
            [ $(($3 + $5)) -le "$screen_height" ] || return 1
    done
    above "$(window "^Key$")" "$(window "^Settings$")" && above "$(window "^Religious Landscape$")" "$(window "^Key$")"
}

check_views() {
    wait_until "views_settled $bar_bottom" "$1: the views on the screen below the menu bar ($bar_bottom), \
stacked settings panel, key, map"
}

# Whether the census history lies below the menu bar and clear of the views
# that the screen leaves room to keep clear of.
history_placed() {
    frame=$(framed "^Census History$") || return 1
    set -- $frame
    [ "$2" -ge "$bar_bottom" ] || return 1
    for view in $history_clear_of; do
        frame=$(framed "$(title_of "$view")") || return 1
        overlap "$@" $frame && return 1
    done
    return 0
}

title_of() {
    case "$1" in
    map) echo "^Religious Landscape$" ;;
    key) echo "^Key$" ;;
    settings) echo "^Settings$" ;;
    esac
}

# Whether the main menu answers while a dialog is open: "&Exit" asks its
# question, answered "No".
menu_answers() {
    activate "$(window "^Steeplewood")"
    xdotool key ctrl+x
    wait_for_window "^Exit"
    exit_box=$(window "^Exit")
    answer_exit_question no
    wait_until "! viewable $exit_box" "the exit question to go on \"No\" ($1)"
}

# Presses the census history's button of mnemonic $1.
choose_file() {
    activate "$(window "^Census History$")"
    xdotool key "$1"
}

start_openbox

if [ "$screen_height" -lt 550 ]; then
    "$program" --large 1 --seed 5 --cycles 0 &
    pid=$!
    wait_for_window "^Steeplewood"
    # The exit question comes after anything the start-up would have shown.
    activate "$(window "^Steeplewood")"
    xdotool key ctrl+x
    wait_for_window "^Exit"
    take_shot
    for view in "^Religious Landscape$" "^Key$" "^Settings$"; do
        [ -z "$(window "$view")" ] || fail "\"$view\" is shown below 550 pixels"
    done
    answer_exit_question yes
    wait_until "! kill -0 $pid" "the program to end on \"Yes\""
    pid=""
    echo "$name: only the notice and Exit"
    exit 0
fi

# Where the census history must leave the views in sight: every screen has
# room beside the map over the settings panel, the widest beside it too.
case "$size" in
1920x1080) history_clear_of="map key settings" ;;
*) history_clear_of="map key" ;;
esac

"$program" --large 3 --small 8 --seed 5 --cycles 0 &
pid=$!
for view in "^Steeplewood" "^Religious Landscape$" "^Key$" "^Settings$"; do wait_for_window "$view"; done
wait_until main_window_fixed "the main window filling the screen with a fixed border"
bar_bottom=$(menu_bar_bottom)
check_views "the first set-up"

# Dragged by its title bar, the main window goes back to its place.
xdotool mousemove $((screen_width / 2)) 8 mousedown 1
xdotool mousemove $((screen_width / 2 + 40)) 60
xdotool mousemove $((screen_width / 2 + 80)) 140 mouseup 1
wait_until main_window_fixed "the main window back in its place after a drag"

activate "$(window "^Steeplewood")"
xdotool key alt+i h
wait_for_window "^Census History$"
expect_in_front "^Census History$" "opened"
wait_until history_placed "the census history below the menu bar, clear of: $history_clear_of"
take_shot

# A state to open later, then a new set-up through the dialog with the history open.
choose_file alt+v
wait_for_window "^Save State$"
xdotool key ctrl+a
xdotool type --delay 5 "$work/saved.state"
xdotool key Return
wait_until "[ -s '$work/saved.state' ]" "the state to be saved"
activate "$(window "^Steeplewood")"
xdotool key ctrl+s
wait_for_window "^Set Parameters$"
activate "$(window "^Set Parameters$")"
xdotool key Return
wait_for_window "^Religious Landscape$"
check_views "a later set-up"
expect_in_front "^Census History$" "a later set-up"

# Neither the file dialog nor the message box holds the main menu; an opened
# state leaves the history in front.
choose_file alt+o
wait_for_window "^Open State$"
menu_answers "the file dialog open"
activate "$(window "^Open State$")"
xdotool type --delay 5 "$work/missing.state"
xdotool key Return
wait_until "[ \$(xdotool search --onlyvisible --name '^Census History$' | wc -l) -ge 2 ]" "the message box"
menu_answers "the message box open"
box=$(xdotool search --onlyvisible --name "^Census History$" | while read -r id; do
    [ "$id" != "$(window "^Census History$")" ] && echo "$id"; done | tail -n 1)
activate "$box"
xdotool key Return
wait_until "! viewable $box" "the message box to close"
choose_file alt+o
wait_for_window "^Open State$"
xdotool type --delay 5 "$work/saved.state"
xdotool key Return
check_views "after Open State"
expect_in_front "^Census History$" "after Open State"

# A view or a dialog minimised by itself comes back; the census history,
# which its menu command brings back, stays minimised; the main window takes
# every window along and brings them all back.
main=$(window "^Steeplewood")
map=$(window "^Religious Landscape$")
history=$(window "^Census History$")
activate "$main"
xdotool key alt+i Down Down Return
wait_for_window "^Program Options$"
options=$(window "^Program Options$")
# The window manager minimises them in the order asked, so once the history
# is down, the map and the dialog have been too.
for id in "$map" "$options" "$history"; do xdotool windowminimize "$id"; done
wait_until "! viewable $history" "the census history to be minimised"
for id in "$map" "$options"; do
    wait_until "viewable $id" "window $id to come back when minimised by itself"
done
viewable "$main" || fail "minimising the other windows hid the main window"
activate "$options"
xdotool key Return
wait_until "! viewable $options" "the options dialog to close on OK"
xdotool windowminimize "$main"
for id in "$main" "$map" "$(window "^Key$")" "$(window "^Settings$")"; do
    wait_until "! viewable $id" "window $id to be minimised with the main window"
done
xdotool windowactivate "$main" 2>/dev/null || xdotool windowmap "$main"
for id in "$main" "$map" "$history"; do
    wait_until "viewable $id" "window $id to come back with the main window"
done

exit_program
echo "$name: the main window in place, the menu bar clear, the views stacked and placed, the history beside the \
map and in front, no dialog modal, nothing lost by minimising"
