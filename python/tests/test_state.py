"""State files through Python: a saved market continues exactly, in Python and in the batch program."""

import os
import pathlib
import random
import re

import numpy as np
import pandas as pd
import pytest

import steeplewood
from steeplewood import PARAMETERS


def random_market(chooser):
    settings = {name: chooser.randrange(d["min"], d["max"] + 1, d["step"]) for name, d in PARAMETERS.items()}
    settings["large"], settings["small"] = chooser.choice([(0, 1), (3, 8), (1, 0), (2, 4)])
    settings.update({name: chooser.random() < 0.5 for name in steeplewood.OPTIONS}, seed=chooser.randrange(2**32))
    return steeplewood.Market(**settings)


@pytest.mark.parametrize("case", range(4))
def test_save_load_and_run_on_is_running_on(tmp_path, case):
    chooser = random.Random(case)
    market = random_market(chooser)
    market.run(chooser.randrange(0, 20))
    market.small_invest = chooser.randrange(2, 9)
    market.kindlewick = not market.kindlewick
    market.save(tmp_path / "market.state")
    loaded = steeplewood.Market.load(tmp_path / "market.state")
    assert repr(loaded) == repr(market)
    for each in (market, loaded):
        each.run(15)
    np.testing.assert_array_equal(loaded.landscape, market.landscape)
    assert loaded.size_classes == market.size_classes
    # From the saved cycle on; its row names the rules in force when it ran, which the bars' change followed,
    # and the loaded market starts there, so nothing has changed in it yet.
    expected = market.history().iloc[-16:].reset_index(drop=True)
    history = loaded.history()
    pd.testing.assert_frame_equal(history.loc[:, "cycle":"church11"], expected.loc[:, "cycle":"church11"])
    pd.testing.assert_frame_equal(history.iloc[1:].drop(columns="seed"), expected.iloc[1:].drop(columns="seed"))
    for each in (market, loaded):
        each.reset()
    np.testing.assert_array_equal(loaded.landscape, market.landscape)


def test_a_loaded_market_runs_as_the_batch_program_runs_on(batch_csv, same_rows, tmp_path):
    market = steeplewood.Market(large=1, small=5, kindlewick=True, seed=12)
    market.run(6)
    market.save(tmp_path / "at6.state")
    loaded = steeplewood.Market.load(str(tmp_path / "at6.state"))
    loaded.run(9)
    same_rows(loaded.history(), batch_csv(start=tmp_path / "at6.state", cycles=9))
    assert loaded.batch_command is None and "opened state file at cycle 6" in loaded.not_repeatable


def corrupt(text, line, replacement):
    lines = text.splitlines()
    lines[line - 1] = replacement
    return "\n".join(lines)


@pytest.mark.parametrize(
    "make, texts",
    [
        (lambda text: corrupt(text, 1, "steeplewood-state 9"), ["line 1"]),
        (lambda text: corrupt(text, 6, "large-attract 12"),
         ["line 6", "large-attract \"12\": 12 is not allowed", "0 to 8"]),
        (lambda text: corrupt(text, 40, "x" * 100), ["line 40"]),
        (lambda text: text[: len(text) // 2], ["line"]),
        (None, ["cannot read it"]),
    ],
    ids=["version", "value", "code", "truncated", "missing"],
)
def test_refused_state_files_name_the_file_and_line(tmp_path, make, texts):
    good = tmp_path / "good.state"
    steeplewood.Market(large=2, small=2, seed=1).save(good)
    bad = tmp_path / "bad.state"
    if make:
        bad.write_text(make(good.read_text()))
    with pytest.raises(steeplewood.StateFileError) as raised:
        steeplewood.Market.load(bad)
    assert isinstance(raised.value, ValueError)
    for text in [str(bad)] + texts:
        assert text in str(raised.value)


def test_a_state_that_cannot_be_written_leaves_nothing(tmp_path):
    market = steeplewood.Market(large=1, small=1, seed=1)
    with pytest.raises(OSError, match="missing/market.state"):
        market.save(tmp_path / "missing" / "market.state")
    assert list(tmp_path.iterdir()) == []


def with_cycle(text, cycle):
    return re.sub(r"^cycle \d+$", f"cycle {cycle}", text, count=1, flags=re.MULTILINE)


def test_cycle_counts_stay_within_their_bound(tmp_path):
    good = tmp_path / "good.state"
    steeplewood.Market(large=2, small=2, seed=1).save(good)
    beyond = tmp_path / "beyond.state"
    beyond.write_text(with_cycle(good.read_text(), 2**63 - 1))
    with pytest.raises(steeplewood.StateFileError, match=r"cycle \"9223372036854775807\".*0 to 1000000000000000"):
        steeplewood.Market.load(beyond)
    last = tmp_path / "last.state"
    last.write_text(with_cycle(good.read_text(), 10**15 - 1))
    market = steeplewood.Market.load(last)
    market.run(1)
    with pytest.raises(ValueError, match="cycles=1: .*allowed: 0 to 0 .the market is at cycle 1000000000000000"):
        market.run(1)
    market.save(last)  # what it saves, it loads again
    assert steeplewood.Market.load(last).cycle == 10**15


def test_any_file_name_and_any_bytes_in_a_refused_file(tmp_path):
    # A name that is not UTF-8, as bytes and as a path-like object of bytes.
    name = os.path.join(os.fsencode(tmp_path), b"caf\xe9.state")
    market = steeplewood.Market(large=2, small=2, seed=1)
    market.save(name)
    assert repr(steeplewood.Market.load(pathlib.Path(os.fsdecode(name)))) == repr(market)
    with open(name, "rb") as file:
        text = file.read()
    with open(name, "wb") as file:
        file.write(text.replace(b"\nlandscape\n", b"\n\xff\x1b[2J\r\0" + b"x" * 60 + b"\n", 1))
    with pytest.raises(steeplewood.StateFileError) as raised:
        steeplewood.Market.load(name)
    message = str(raised.value)
    assert "caf\\xe9.state: line " in message and '"\\xff\\x1b[2J\\r\\x00xxx' in message and '..."' in message
    assert len(message) < len(str(tmp_path)) + 200
    with pytest.raises(ValueError, match="no NUL"):
        market.save(tmp_path / "a\0b")


def test_a_pcg32_market_saved_and_loaded_runs_on_as_the_batch_program(batch_csv, same_rows, tmp_path):
    settings = dict(large=2, small=4, variability=True, kindlewick=True, seed=21)
    market = steeplewood.Market(generator="pcg32", **settings)
    market.run(5)
    market.save(tmp_path / "at5.state")
    loaded = steeplewood.Market.load(tmp_path / "at5.state")
    assert loaded.generator == "pcg32"
    for each in (market, loaded):
        each.run(7)
    np.testing.assert_array_equal(loaded.landscape, market.landscape)
    # Run on from the file, both name the same seed: the landscape's, since a 64-bit state does not fit the column.
    same_rows(loaded.history(), batch_csv(start=tmp_path / "at5.state", cycles=7))
    # The batch program runs the same 12 cycles; both name the generator in every row.
    batch = batch_csv(generator="pcg32", cycles=12, **settings)
    assert set(batch["generator"]) == {"pcg32"}
    same_rows(market.history(), batch)
    assert "--generator pcg32" in market.batch_command
    lcg32, pcg32 = steeplewood.Market(**settings), steeplewood.Market(generator="pcg32", **settings)
    assert not np.array_equal(lcg32.landscape, pcg32.landscape)


def test_a_sweep_with_pcg32_is_the_batch_programs(batch_csv, same_rows):
    settings = dict(large=2, small=[3, 4], kindlewick=True, seed=5, cycles=4, summary=True)
    frame = steeplewood.sweep(generator="pcg32", progress=False, **settings)
    same_rows(frame, batch_csv(generator="pcg32", **settings))


def test_the_rows_name_a_generator_that_is_not_the_default_and_one_asked_for(batch_csv, same_rows, tmp_path):
    market = dict(small=2, seed=3)
    settings = dict(market, cycles=1)
    for generator in ("lcg32", "pcg32"):
        steeplewood.Market(generator=generator, **market).save(tmp_path / f"{generator}.state")
    cases = [  # the rows, the batch program's for the same request, and their generator column, if any
        (steeplewood.sweep(progress=False, **settings), batch_csv(**settings), None),
        (steeplewood.sweep(generator="lcg32", progress=False, **settings), batch_csv(generator="lcg32", **settings),
         "lcg32"),
        (steeplewood.sweep(generator="pcg32", progress=False, **settings), batch_csv(generator="pcg32", **settings),
         "pcg32"),
        (steeplewood.Market(generator="lcg32", **market).history(), None, None),
        (steeplewood.Market(generator="pcg32", **market).history(), None, "pcg32"),
        (steeplewood.Market.load(tmp_path / "lcg32.state").history(), None, None),
        (steeplewood.Market.load(tmp_path / "pcg32.state").history(), None, "pcg32"),
    ]
    for rows, batch, generator in cases:
        if generator is None:
            assert "generator" not in rows
        else:
            assert list(rows.columns[:3]) == ["run", "seed", "generator"] and set(rows["generator"]) == {generator}
        if batch is not None:
            same_rows(rows, batch)


@pytest.mark.parametrize("value, error", [("mt19937", ValueError), (32, TypeError)])
def test_an_unknown_generator_is_refused(value, error):
    for call in (lambda: steeplewood.Market(small=2, generator=value),
                 lambda: steeplewood.sweep(small=2, generator=value)):
        with pytest.raises(error, match="allowed: 'lcg32' \\(the default\\) or 'pcg32'"):
            call()
