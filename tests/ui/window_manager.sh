#!/bin/sh
# Runs the real program on a virtual 1280 x 1024 screen under a real window
# manager (openbox) and checks, with the window manager's own frames and
# stacking order, that the views are placed by their outer frames at the first
# set-up as at later ones, that the settings panel keeps its size, that the
# census history and its file dialogs and message boxes come in front of the
# views, and that minimising the main window takes the other windows along.
# Usage: window_manager.sh path/to/steeplewood
set -eu

program="$1"
name=window_manager
if [ -z "${WM_ON_DISPLAY:-}" ]; then
    . "$(dirname "$0")/virtual_display.sh"
    WM_ON_DISPLAY=1 on_virtual_display 1280x1024 "$0" "$program"
    exit
fi
. "$(dirname "$0")/openbox.sh"

# Whether the views' frames are where the layout rules put them on a 1280 x 1024
# screen: the key 2 pixels from the left edge and the settings panel 2 from the
# right, both centred vertically, the map at half the screen minus 355 and 368.
views_placed() {
    set -- $(frame_of "^Key$") || return 1
    [ "$1" -eq 2 ] && [ "$2" -eq $((512 - $4 / 2)) ] || return 1
    set -- $(frame_of "^Settings$") || return 1
    [ "$1" -eq $((1280 - $3 - 2)) ] && [ "$2" -eq $((512 - $4 / 2)) ] || return 1
    set -- $(frame_of "^Religious Landscape$") || return 1
    [ "$1" -eq 285 ] && [ "$2" -eq 144 ]
}

# The window manager may still be settling the views, so they are waited for.
check_views() {
    wait_until views_placed "$when: the key, the settings panel and the map placed by their frames"
}

start_openbox
"$program" --large 2 --small 3 --seed 1 &
pid=$!
wait_for_window "^Religious Landscape$"
wait_for_window "^Key$"
wait_for_window "^Settings$"
when="the first set-up"
check_views
settings_size=$(client_size "^Settings$")

# A second set-up through the dialog, which is centred by its frame.
activate "$(window "^Steeplewood")"
xdotool key ctrl+s
wait_for_window "^Set Parameters$"
wait_until "centred '^Set Parameters$'" "the landscape dialog centred by its frame"
activate "$(window "^Set Parameters$")"
xdotool key Return
wait_until "[ -n \"\$(window '^Religious Landscape$')\" ]" "the map after the dialog's OK"
when="a later set-up"
check_views
[ "$(client_size "^Settings$")" = "$settings_size" ] ||
    fail "the settings panel is $(client_size "^Settings$") after a later set-up, $settings_size after the first"

# The census history comes in front of the views when opened and when
# activated again after a view.
activate "$(window "^Steeplewood")"
xdotool key alt+i h
wait_for_window "^Census History$"
expect_in_front "^Census History$" "opened"
activate "$(window "^Religious Landscape$")"
activate "$(window "^Census History$")"
expect_in_front "^Census History$" "activated again"

# Its file dialog, and the message box about a file that is not a state.
echo "not a state" > "$work/broken.state"
activate "$(window "^Census History$")"
xdotool key alt+o
wait_for_window "^Open State$"
expect_in_front "^Open State$" "the file dialog"
xdotool type --delay 5 "$work/broken.state"
xdotool key Return
wait_until "! xdotool search --onlyvisible --name '^Open State$'" "the file dialog to close"
wait_until "[ \$(xdotool search --onlyvisible --name '^Census History$' | wc -l) -ge 2 ]" "the message box"
box=$(xdotool search --onlyvisible --name "^Census History$" | while read -r id; do
    [ "$id" != "$(window "^Census History$")" ] && echo "$id"; done | tail -n 1)
for view in "^Religious Landscape$" "^Key$" "^Settings$"; do
    above "$box" "$(window "$view")" || fail "the message box is behind \"$view\""
done
activate "$box"
xdotool key Return

# Minimising the main window takes the views and the history along; restoring
# it brings them back.
main=$(window "^Steeplewood")
map=$(window "^Religious Landscape$")
key=$(window "^Key$")
history=$(window "^Census History$")
xdotool windowminimize "$main"
for id in "$map" "$key" "$history"; do
    wait_until "! viewable $id" "window $id to be minimised with the main window"
done
xdotool windowactivate "$main" 2>/dev/null || xdotool windowmap "$main"
for id in "$main" "$map" "$key" "$history"; do
    wait_until "viewable $id" "window $id to come back with the main window"
done

activate "$main"
xdotool key ctrl+x
wait_for_window "^Exit"
wait_until "centred '^Exit'" "the exit question centred by its frame"
xdotool key space
wait_until "! kill -0 $pid" "the program to end on \"Yes\""
pid=""
echo "window_manager: views placed by their frames, history and dialogs in front, minimised together"
