# Waiting in the window tests: a condition is polled until it holds, so a
# loaded machine only makes a test slower, never makes it fail. The bound is
# only there to end a test that can never pass; ctest's timeout is above it.
# Sourced by the scripts; they define fail() first.

WAIT_SECONDS="${WAIT_SECONDS:-120}"

# Polls the shell condition $1 until it succeeds; $2 says what was awaited.
wait_until() {
    deadline=$(($(date +%s) + WAIT_SECONDS))
    until eval "$1" >/dev/null 2>&1; do
        [ "$(date +%s)" -lt "$deadline" ] || fail "gave up after $WAIT_SECONDS s waiting for: $2"
        sleep 0.1
    done
}
