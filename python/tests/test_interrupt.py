"""Ctrl-C raises KeyboardInterrupt in a long run or sweep, which hold no GIL, before and after a save (saving
installs no signal handler), and leaves the market and the module whole."""

import signal
import subprocess
import sys
import textwrap

import pytest

# Each script prints what it caught before the work, "working" once the work is inside the core, then what it
# caught then.
SCRIPTS = {
    "run": """
        market = steeplewood.Market(large=2, small=4, kindlewick=True, seed=1)
        when_running(lambda: market.cycle)  # refused while the run holds the market
        try:
            market.run(10**9)
        except KeyboardInterrupt:
            history = market.history()
            assert len(history) == market.cycle + 1 and market.cycle > 0
            assert market.census.sum() == 10000 and (history.iloc[-1]["none":"church11"] == market.census).all()
            print("stopped")
    """,
    "run after a save": """
        market = steeplewood.Market(large=2, small=4, kindlewick=True, seed=1)
        market.save(sys.argv[1])
        try:
            market.run(-1)
        except ValueError:
            print("refused")
        when_running(lambda: market.cycle)
        try:
            market.run(10**9)
        except KeyboardInterrupt:
            assert market.cycle > 0
            print("stopped")
    """,
    "sweep within a run, after a save": """
        steeplewood.Market(large=1, small=1, seed=1).save(sys.argv[1])
        threads = len(os.listdir("/proc/self/task")) + 1  # and the watcher's
        when_running(lambda: len(os.listdir("/proc/self/task")) <= threads or 1 / 0)  # the sweep's worker has started
        try:
            steeplewood.sweep(large=2, small=4, cycles=10**8, seed=1, summary=True, jobs=1)
        except KeyboardInterrupt:
            assert len(steeplewood.sweep(large=1, small=[1, 2], cycles=3, seed=1, summary=True)) == 2
            print("stopped")
    """,
}

PRELUDE = """
import os, sys, threading
import steeplewood

def when_running(probe):
    # Prints "working" once `probe` raises: the work has started in the core.
    def watch():
        while True:
            try:
                probe()
            except (RuntimeError, ZeroDivisionError):
                print("working", flush=True)
                return
    threading.Thread(target=watch, daemon=True).start()
"""


@pytest.mark.parametrize("script", SCRIPTS.values(), ids=SCRIPTS.keys())
def test_ctrl_c_raises_keyboard_interrupt(script, tmp_path):
    program = PRELUDE + textwrap.dedent(script)
    process = subprocess.Popen([sys.executable, "-c", program, str(tmp_path / "market.state")],
                               stdout=subprocess.PIPE, text=True)
    lines = []
    while (line := process.stdout.readline()) not in ("working\n", ""):
        lines.append(line)
    process.send_signal(signal.SIGINT)
    output, _ = process.communicate(timeout=120)
    assert lines == (["refused\n"] if "run(-1)" in script else []) and line == "working\n"
    assert output == "stopped\n"
    assert process.returncode == 0
