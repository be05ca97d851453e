"""Sweeps as DataFrames whose columns, order and values are the batch
program's CSV for the same request, run on this machine's threads or on a
Dask cluster."""

import inspect
import io
import os
import warnings

import pandas as pd

import _steeplewood

from . import _arguments, _design

_DEFAULTS = _steeplewood.SWEEP_DEFAULTS
_RUN_SETTINGS = ["design", "replicates", "cycles", "until_stable", "seed", "every", "summary", "jobs", "client"]


def sweep(**arguments):
    """Runs every combination of the parameters' values (the first slowest), then of the options', times the replicates.

    Each parameter is a value or an iterable of values (a list, a range, an
    array); each option is True or False or a list of them. Replicate r uses
    the seed (seed + r) mod 2**32; no seed means the clock's. Points without
    any church are left out, with a warning. design=a DataFrame runs its rows
    instead, in order, each `replicates` times: its columns are some of the
    parameters and options and perhaps `seed` (the first replicate's), and
    the keywords give the rest, one value each. until_stable=K ends a run
    once its landscape has not changed for K cycles in a row (still after
    `cycles` at most). summary=True gives one row per run instead
    of one per recorded cycle (every `every` cycles, and always cycle 0 and
    the last). jobs=N runs on N threads of this machine (default: all);
    client=a dask.distributed Client runs on its workers instead. Either way
    the rows come in run order.
    """
    _arguments.refuse_unknown("sweep", arguments, _arguments.SETTINGS + _RUN_SETTINGS)
    request = _request(arguments)
    client = arguments.get("client")
    jobs = arguments.get("jobs")
    if client is not None and jobs is not None:
        raise ValueError(f"jobs={jobs!r} with a client: the workers' threads run the sweep; allowed: jobs=None")
    if jobs is None:
        jobs = os.cpu_count() or 1
    jobs = _arguments.whole_number("jobs", jobs, 1, _steeplewood.MAX_JOBS)

    runs, skipped = _steeplewood.count_runs(request)
    if skipped:
        warnings.warn(f"skipped {skipped} point{'s' if skipped > 1 else ''} without any church (large 0 and small 0)")
    if client is None or runs == 0:
        return _frame(request, _steeplewood.sweep_rows(request, 1, 1, jobs))
    return _frame(request, b"".join(_rows_on_cluster(client, request, runs))).sort_values(
        "run", kind="stable", ignore_index=True
    )


def _request(arguments):
    """The request as the core reads it: a plain dict, so that it travels to Dask workers as it is."""
    values = [
        _arguments.parameter_values(name, arguments.get(name, definition["default"]))
        for name, definition in _arguments.PARAMETERS.items()
    ]
    options = [_arguments.switch_values(name, arguments.get(name, False)) for name in _arguments.OPTIONS]
    design = arguments.get("design")
    until_stable = arguments.get("until_stable")
    return {
        "values": values,
        "options": options,
        "design": [] if design is None else _design.points(design, values, options, arguments),
        "cycles": _arguments.whole_number("cycles", arguments.get("cycles", _DEFAULTS["cycles"]), 0),
        "until_stable": 0 if until_stable is None else _arguments.whole_number("until_stable", until_stable, 1),
        "seed": _arguments.seed(arguments.get("seed")),
        "replicates": _arguments.whole_number("replicates", arguments.get("replicates", _DEFAULTS["replicates"]), 1),
        "every": _arguments.whole_number("every", arguments.get("every", _DEFAULTS["every"]), 1),
        "summary": _arguments.switch("summary", arguments.get("summary", _DEFAULTS["summary"])),
    }


def _frame(request, rows):
    return pd.read_csv(io.BytesIO(_steeplewood.csv_header(request["summary"]).encode() + rows))


def _shard_rows(request, index, count):
    """On a worker: the rows of the runs whose index mod count is index - 1, as the batch program's --shard."""
    return _steeplewood.sweep_rows(request, index, count, 1)


def _rows_on_cluster(client, request, runs):
    """Every run's rows, in shards of interleaved runs, a few per worker thread so that a lost worker costs little."""
    threads = sum(worker["nthreads"] for worker in client.scheduler_info()["workers"].values())
    shards = max(1, min(runs, 4 * max(threads, 1)))
    futures = client.map(_shard_rows, [request] * shards, range(1, shards + 1), [shards] * shards)
    try:
        return client.gather(futures)
    finally:
        client.cancel(futures)


sweep.__signature__ = _arguments.keyword_signature(
    _arguments.setting_defaults()
    + [
        ("design", None),
        ("replicates", _DEFAULTS["replicates"]),
        ("cycles", _DEFAULTS["cycles"]),
        ("until_stable", None),
        ("seed", None),
        ("every", _DEFAULTS["every"]),
        ("summary", _DEFAULTS["summary"]),
        ("jobs", None),
        ("client", None),
    ]
)
