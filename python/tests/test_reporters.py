"""Reporters: functions of the market whose results become columns, in Market.run() and in sweeps."""

import io
import sys
import types

import pandas as pd
import pytest

import steeplewood


def members_without_religion(market):
    return int(market.census[0])


def churches_alive(market):
    return int((market.census[1:] > 0).sum())


def test_market_reporters_fill_every_kth_cycle_and_leave_the_rest_missing():
    market = steeplewood.Market(large=2, small=4, seed=1)
    market.run(7, reporters={"without": members_without_religion, "at": lambda m: m.cycle}, report_every=3)
    market.run(3, reporters={"without": members_without_religion, "at": lambda m: m.cycle}, report_every=3)
    history = market.history()
    reported = history.dropna(subset=["without"])
    assert reported["cycle"].tolist() == [0, 3, 6, 9]
    assert reported["at"].tolist() == [0, 3, 6, 9]
    assert reported["without"].tolist() == reported["none"].tolist()
    assert history["without"].isna().sum() == len(history) - 4


def test_a_reporters_market_is_a_copy_that_cannot_change_the_run():
    seen = []

    def meddle(market):
        market.large_attract = 8
        seen.append(market)
        return market.large_attract

    market = steeplewood.Market(large=2, small=4, seed=1)
    market.run(2, reporters={"meddled": meddle})
    assert market.large_attract == 3 and market.history()["meddled"].tolist() == [8, 8, 8]
    assert [copy.cycle for copy in seen] == [0, 1, 2]


def saying_what_it_saw(change):
    """A reporter that says the (seed, cycle) of its market, then changes the market with `change`."""

    def reporter(market):
        saw = (market.seed, market.cycle)
        change(market)
        return saw

    return reporter


@pytest.mark.parametrize("where", ["Market.run", "threads", "Dask"])
def test_reporters_that_change_their_market_report_on_their_own_row(where, tmp_path, request):
    state = tmp_path / "at4.state"
    saved = steeplewood.Market(small=3, seed=8)
    saved.run(4)
    saved.save(state)
    # Ending with one that runs, so that reading the row's cycle after them all shows.
    reporters = {
        "loads": saying_what_it_saw(lambda market: market.load(state).run(2)),
        "resets": saying_what_it_saw(lambda market: market.reset()),
        "runs": saying_what_it_saw(lambda market: market.run(5)),
    }
    if where == "Market.run":
        market, plain = steeplewood.Market(small=2, seed=3), steeplewood.Market(small=2, seed=3)
        market.run(3, reporters=reporters)
        plain.run(3)
        frame, expected = market.history(), plain.history()
    else:
        settings = dict(small=2, replicates=3, cycles=6, seed=5, progress=False)  # 21 rows, a seed for each run
        on = dict(client=request.getfixturevalue("client")) if where == "Dask" else dict(jobs=2)
        frame = steeplewood.sweep(**settings, **on, reporters=reporters)
        expected = steeplewood.sweep(**settings, jobs=2)
    pd.testing.assert_frame_equal(frame.drop(columns=list(reporters)), expected)
    rows = list(zip(frame["seed"], frame["cycle"]))
    for name in reporters:
        assert frame[name].tolist() == rows, name


@pytest.mark.parametrize("summary", [False, True])
def test_sweep_reporters_match_the_rows_on_any_number_of_threads(summary):
    request = dict(large=[1, 2], small=[2, 5], cycles=9, every=2, replicates=2, seed=5, summary=summary)
    frame = steeplewood.sweep(**request, measures=not summary, jobs=3,
                              reporters={"alive": churches_alive, "without": members_without_religion},
                              report_every=4)
    plain = steeplewood.sweep(**request, jobs=1, measures=not summary)
    pd.testing.assert_frame_equal(frame.drop(columns=["alive", "without"]), plain)
    cycle = frame["cycles" if summary else "cycle"]
    on_k = frame[(cycle % 4 == 0) | summary]
    assert len(on_k) == (len(plain) if summary else 3 * 8)  # cycles 0, 4, 8 of 8 runs
    assert on_k["alive"].tolist() == on_k["churches_alive"].tolist()
    assert on_k["without"].tolist() == on_k["none"].tolist()
    assert frame.loc[~frame.index.isin(on_k.index), "alive"].isna().all()


@pytest.mark.parametrize(
    "reporters, report_every, error, words",
    [
        ([churches_alive], 1, TypeError, "not a mapping"),
        ({"alive": 3}, 1, TypeError, "not callable"),
        ({"hhi": churches_alive}, 1, ValueError, "have a column 'hhi' already"),
        ({"alive": churches_alive}, 0, ValueError, "report_every=0"),
    ],
)
def test_bad_reporters_are_refused_before_any_run(reporters, report_every, error, words):
    with pytest.raises(error, match=words):
        steeplewood.sweep(large=1, small=1, cycles=2, seed=1, measures=True, reporters=reporters,
                          report_every=report_every)
    market = steeplewood.Market(large=1, small=1, seed=1)
    with pytest.raises(error, match=words):
        market.run(2, reporters=reporters, report_every=report_every)
    assert market.cycle == 0


def test_a_failing_reporter_stops_the_sweep_with_its_error():
    def broken(market):
        raise ZeroDivisionError("reporter broke")

    with pytest.raises(ZeroDivisionError, match="reporter broke"):
        steeplewood.sweep(large=1, small=[1, 2, 3], cycles=50, seed=1, jobs=2, reporters={"broken": broken})


def test_progress_is_quiet_when_off_or_not_in_a_terminal(capfd):
    steeplewood.sweep(large=1, small=[1, 2], cycles=3, seed=1, progress=False)
    steeplewood.sweep(large=1, small=[1, 2], cycles=3, seed=1)  # stderr is no terminal here
    steeplewood.Market(small=1, seed=1).run(3)
    assert capfd.readouterr().err == ""
    with pytest.raises(TypeError, match="progress='yes'"):
        steeplewood.sweep(large=1, small=1, cycles=1, seed=1, progress="yes")


class _Terminal(io.StringIO):
    def isatty(self):
        return True


# progress=True where standard error is a file writes lines of their own; a terminal's line is redrawn in place.
@pytest.mark.parametrize("terminal", [False, True], ids=["file", "terminal"])
def test_progress_counts_runs_and_cycles_in_the_batch_programs_words(monkeypatch, terminal):
    shown = _Terminal() if terminal else io.StringIO()
    monkeypatch.setattr(sys, "stderr", shown)
    steeplewood.sweep(large=1, small=[1, 2, 3], cycles=3, seed=1, progress=True, jobs=2)
    steeplewood.Market(small=1, seed=1).run(50, progress=True)
    steeplewood.Market(small=1, seed=1).run(500, until_stable=2, tolerance=10000, progress=True)
    text = shown.getvalue()
    lines = [line.split("\r")[-1].replace("\x1b[K", "") for line in text.split("\n")[:-1]]
    assert lines[0].startswith("3/3 runs, 9/9 cycles, ") and lines[0].endswith(" left")
    assert lines[1].startswith("50/50 cycles, ")
    assert lines[2].startswith("500/500 cycles, "), "an early end spares the cycles left"
    assert ("\r" in text) == terminal


def test_progress_in_jupyter_replaces_one_output_of_the_cell(monkeypatch):
    shown = []

    class ZMQInteractiveShell:
        pass

    class Handle:
        def update(self, text):
            shown.append(("update", text))

    def display(text, display_id):
        shown.append(("display", text))
        return Handle()

    ipython = types.ModuleType("IPython")
    ipython.get_ipython = ZMQInteractiveShell
    ipython.display = types.ModuleType("IPython.display")
    ipython.display.Pretty, ipython.display.display = str, display
    monkeypatch.setitem(sys.modules, "IPython", ipython)
    monkeypatch.setitem(sys.modules, "IPython.display", ipython.display)
    steeplewood.Market(small=1, seed=1).run(20, progress=True)
    assert [kind for kind, _ in shown][:1] == ["display"] and all(kind == "update" for kind, _ in shown[1:])
    assert shown[-1][1].startswith("20/20 cycles, ") and "\n" not in shown[-1][1]
