"""Where results came from: the attrs of every DataFrame (the call that makes them again, the version with the
source revision, the generator, the seed) and sweep(record=...), the batch program's record of the same sweep."""

import json
import os
import re
import subprocess

import numpy as np
import pandas as pd
import pytest

import steeplewood


def test_a_sweeps_attrs_hold_the_call_that_makes_it_again():
    design = pd.DataFrame({"large": [1, 2], "kindlewick": [True, False]})
    cases = [  # the call, left without a seed so that the clock's must be recorded
        dict(large=np.array([1, 2]), small=np.int64(3), cycles=4, summary=True, generator="pcg32"),
        dict(design=design, small=2, cycles=3, replicates=2),
    ]
    for arguments in cases:
        rows = steeplewood.sweep(progress=False, **arguments)
        seed = rows.attrs["seed"]
        assert rows.attrs == {"call": rows.attrs["call"], "version": steeplewood.__version__,
                              "generator": arguments.get("generator", "lcg32"), "seed": seed}
        assert rows.attrs["call"].startswith("steeplewood.sweep(") and f"seed={seed})" in rows.attrs["call"]
        again = eval(rows.attrs["call"], {"steeplewood": steeplewood, "pd": pd})
        pd.testing.assert_frame_equal(again, rows)


def test_a_historys_attrs_name_the_market_and_the_batch_command(tmp_path):
    market = steeplewood.Market(large=1, small=2, strict=True, generator="pcg32")
    market.run(3)
    made = eval(market.history().attrs["call"], {"steeplewood": steeplewood})
    made.run(3)
    pd.testing.assert_frame_equal(made.history(), market.history())
    assert market.history().attrs == {"call": market.history().attrs["call"], "version": steeplewood.__version__,
                                      "generator": "pcg32", "seed": market.seed,
                                      "batch_command": market.batch_command}
    market.save(tmp_path / "at3.state")
    loaded = steeplewood.Market.load(tmp_path / "at3.state").history().attrs
    assert loaded["call"] == f"steeplewood.Market.load({str(tmp_path / 'at3.state')!r})"
    assert loaded["batch_command"] is None


def test_the_version_carries_the_source_revision(batch_program):
    revision = re.search(r"\(source revision (.*)\)", subprocess.run(
        [batch_program, "--version"], capture_output=True, text=True, check=True).stdout).group(1)
    commit = re.search(r"(?:-g|^)([0-9a-f]{4,})(?:-dirty)?$", revision)
    if commit is None:
        pytest.skip(f"built outside a commit (source revision {revision})")
    assert re.fullmatch(rf"[0-9.]+\+g{commit.group(1)}(\.dirty)?", steeplewood.__version__)


def test_the_record_of_a_sweep_is_the_batch_programs(batch_program, tmp_path):
    arguments = dict(large=[1, 2], small=3, replicates=2, cycles=2, seed=8, generator="pcg32", runs=[1, 3])
    rows = steeplewood.sweep(progress=False, record=tmp_path / "sweep.json", **arguments)
    command = [batch_program, "--large", "1,2", "--small", "3", "--replicates", "2", "--cycles", "2", "--seed", "8",
               "--generator", "pcg32", "--run", "1,3", "--out", str(tmp_path / "batch.csv")]
    subprocess.run(command, check=True)
    python, batch = (json.loads((tmp_path / name).read_text()) for name in ("sweep.json", "batch.csv.json"))
    assert list(python) == list(batch)
    assert {key: type(value) for key, value in python.items()} == {key: type(value) for key, value in batch.items()}
    for key in ("version", "revision", "inputs", "runs", "seed", "generator"):
        assert python[key] == batch[key], key
    assert python["program"] == "steeplewood" and batch["program"] == "steeplewood-batch"
    assert f"{python['command_line'][0]}({', '.join(python['command_line'][1:])})" == rows.attrs["call"]
    assert python["start"] <= python["end"]


def test_a_record_that_cannot_be_written_stops_the_sweep_before_it_runs(tmp_path):
    cases = [  # the record, other arguments, what is raised
        (tmp_path / "missing" / "sweep.json", dict(small=2), OSError),
        (tmp_path / "sweep.json", dict(small=2, large=4), ValueError),
        (3, dict(small=2), TypeError),
    ]
    for record, arguments, error in cases:
        with pytest.raises(error):
            steeplewood.sweep(progress=False, record=record, cycles=10**6, **arguments)
    assert os.listdir(tmp_path) == []
