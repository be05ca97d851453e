"""Ctrl-C stops a long run or sweep, which hold no GIL, and leaves the market whole."""

import signal
import subprocess
import sys
import textwrap
import time

import pytest

SCRIPTS = {
    "run": """
        market = steeplewood.Market(large=2, small=4, kindlewick=True, seed=1)
        try:
            print("started", flush=True)
            market.run(10**9)
        except KeyboardInterrupt:
            history = market.history()
            assert len(history) == market.cycle + 1 and market.cycle > 0
            assert market.census.sum() == 10000 and (history.iloc[-1]["none":"church11"] == market.census).all()
            print("stopped")
    """,
    "sweep": """
        try:
            print("started", flush=True)
            steeplewood.sweep(large=1, small=2, replicates=10**6, cycles=100, summary=True, jobs=2)
        except KeyboardInterrupt:
            print("stopped")
    """,
}


@pytest.mark.parametrize("script", SCRIPTS.values(), ids=SCRIPTS.keys())
def test_ctrl_c_stops_the_work(script):
    program = "import steeplewood\n" + textwrap.dedent(script)
    process = subprocess.Popen([sys.executable, "-c", program], stdout=subprocess.PIPE, text=True)
    assert process.stdout.readline() == "started\n"
    time.sleep(0.5)  # well inside the C++ loop
    process.send_signal(signal.SIGINT)
    output, _ = process.communicate(timeout=20)
    assert output == "stopped\n"
    assert process.returncode == 0
