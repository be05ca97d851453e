# Runs a command on a virtual screen of the size given (WIDTHxHEIGHT), as the
# window tests do. Tests run side by side: xvfb-run -a alone would try the
# same first display number in each, and two that start at once would race
# for it, so each starts its search at a number taken from its process id.
# Sourced by the scripts.

on_virtual_display() {
    size="$1"
    shift
    xvfb-run -a -n $((100 + $$ % 30000)) -s "-screen 0 ${size}x24" "$@"
}
