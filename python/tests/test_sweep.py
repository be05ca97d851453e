"""Sweeps as DataFrames: the batch program's CSV, column for column and value for value."""

import pandas as pd
import pytest

import steeplewood

STUDY = dict(large=range(0, 4), small=[1, 4, 8], strict=True, replicates=3, seed=4294967294)
# Points in no particular order, a 0/1 option column beside a bool one, and a seed per point.
DESIGN = pd.DataFrame(
    {
        "large": [3, 0, 1],
        "religious": [80, 20, 50],
        "kindlewick": [1, 0, 1],
        "variability": [False, True, False],
        "seed": [4294967295, 0, 17],
    }
)


@pytest.mark.parametrize(
    "request_",
    [
        dict(STUDY, cycles=25, summary=True),
        dict(STUDY, cycles=10, every=4, ratio=[9, 4], religious=range(20, 90, 30), kindlewick=True),
        dict(large=1, small=2, cycles=0, seed=0),
        dict(large=[1, 2], small=3, strict=[False, True], kindlewick=[True, False], replicates=2, cycles=4, seed=3),
        dict(large=2, small=[2, 6], cycles=400, until_stable=3, replicates=2, seed=11, summary=True),
        dict(large=1, small=5, cycles=300, until_stable=2, every=50, seed=5),
        dict(design=DESIGN, small=6, strict=True, replicates=2, cycles=8, every=3, seed=70),
        dict(design=DESIGN.drop(columns="seed"), small=2, cycles=200, until_stable=4, seed=9, summary=True),
        dict(large=[1, 2], small=4, cycles=30, every=7, measures=True, seed=12),
        dict(large=2, small=[0, 4], cycles=400, until_stable=3, tolerance=90, replicates=2, seed=1, summary=True),
        dict(large=[1, 2], small=[2, 8], kindlewick=True, cycles=40, every=10, seed=4, measures=True, viable_above=300),
    ],
    ids=["summary", "per-cycle", "cycle-0-only", "option-lists", "until-stable-summary", "until-stable-per-cycle",
         "design", "design-until-stable", "measures", "tolerance", "viable-above"],
)
def test_sweep_equals_the_batch_programs_csv(batch_csv, same_rows, request_):
    frame = steeplewood.sweep(**request_, jobs=2)
    same_rows(frame, batch_csv(**request_))
    assert frame["run"].is_monotonic_increasing


@pytest.mark.parametrize(
    "request_, runs",
    [
        (dict(STUDY, cycles=6, every=2), [1, 5, 6, 7, 35]),
        (dict(design=DESIGN, small=6, replicates=2, cycles=300, until_stable=2, seed=70, summary=True), range(3, 6)),
    ],
    ids=["sweep", "design"],
)
def test_chosen_runs_are_those_rows_of_the_whole_sweep(batch_csv, same_rows, request_, runs):
    whole = steeplewood.sweep(**request_, jobs=2)
    frame = steeplewood.sweep(**request_, runs=runs, jobs=2)
    pd.testing.assert_frame_equal(frame, whole[whole["run"].isin(runs)].reset_index(drop=True))
    same_rows(frame, batch_csv(**request_, run=list(runs)))


@pytest.mark.parametrize("request_, column, kind", [
    (dict(replicates=128), "run", "int8"),
    (dict(replicates=129), "run", "int16"),
    (dict(cycles=127), "cycle", "int8"),
    (dict(cycles=128), "cycle", "int16"),
    (dict(cycles=32768), "cycle", "int32"),
])
def test_run_and_cycle_columns_are_as_wide_as_the_sweep_needs(request_, column, kind):
    # The widest value the sweep can write decides, not those it wrote: runs that stop early change nothing.
    request_ = dict(dict(small=1, cycles=0, seed=1, until_stable=1, tolerance=10000, progress=False), **request_)
    assert str(steeplewood.sweep(**request_).dtypes[column]) == kind


def test_points_without_a_church_are_left_out_with_a_warning(batch_csv, same_rows):
    with pytest.warns(UserWarning, match="skipped 2 points without any church"):
        frame = steeplewood.sweep(large=[0, 1], small=[0, 2], plausibility=[0, 8], cycles=3, seed=8, summary=True)
    same_rows(frame, batch_csv(large=[0, 1], small=[0, 2], plausibility=[0, 8], cycles=3, seed=8, summary=True))
    assert len(frame) == 6


def test_the_number_of_threads_changes_nothing():
    request = dict(STUDY, cycles=15, every=5)
    pd.testing.assert_frame_equal(steeplewood.sweep(**request, jobs=1), steeplewood.sweep(**request, jobs=3))


def test_until_stable_ends_runs_early_and_says_when(batch_csv):
    frame = steeplewood.sweep(large=1, small=1, cycles=500, until_stable=2, replicates=3, seed=2, summary=True)
    assert (frame["cycles_run"] < 500).all()
    per_cycle = steeplewood.sweep(large=1, small=1, cycles=500, until_stable=2, replicates=3, seed=2)
    last_cycles = per_cycle.groupby("run").tail(2)
    assert (last_cycles["changed"] == 0).all()
    assert per_cycle.groupby("run")["cycle"].max().tolist() == frame["cycles_run"].tolist()
