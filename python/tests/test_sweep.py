"""Sweeps as DataFrames: the batch program's CSV, column for column and value for value."""

import pandas as pd
import pytest

import steeplewood

STUDY = dict(large=range(0, 4), small=[1, 4, 8], strict=True, replicates=3, seed=4294967294)


@pytest.mark.parametrize(
    "request_",
    [
        dict(STUDY, cycles=25, summary=True),
        dict(STUDY, cycles=10, every=4, ratio=[9, 4], religious=range(20, 90, 30), kindlewick=True),
        dict(large=1, small=2, cycles=0, seed=0),
    ],
    ids=["summary", "per-cycle", "cycle-0-only"],
)
def test_sweep_equals_the_batch_programs_csv(batch_csv, request_):
    frame = steeplewood.sweep(**request_, jobs=2)
    pd.testing.assert_frame_equal(frame, batch_csv(**request_))
    assert frame["run"].is_monotonic_increasing


def test_points_without_a_church_are_left_out_with_a_warning(batch_csv):
    with pytest.warns(UserWarning, match="skipped 2 points without any church"):
        frame = steeplewood.sweep(large=[0, 1], small=[0, 2], plausibility=[0, 8], cycles=3, seed=8, summary=True)
    pd.testing.assert_frame_equal(frame, batch_csv(large=[0, 1], small=[0, 2], plausibility=[0, 8], cycles=3, seed=8,
                                                   summary=True))
    assert len(frame) == 6


def test_the_number_of_threads_changes_nothing():
    request = dict(STUDY, cycles=15, every=5)
    pd.testing.assert_frame_equal(steeplewood.sweep(**request, jobs=1), steeplewood.sweep(**request, jobs=3))
