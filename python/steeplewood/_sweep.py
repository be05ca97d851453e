"""Sweeps as DataFrames whose columns, order and values are the batch
program's CSV for the same request, run on this machine's threads or on a
Dask cluster."""

import time
import warnings

import numpy as np
import pandas as pd

from . import _core, _progress, _provenance, _reporters, _signatures
from ._frame import frame
from ._market import Market, _file_name


def sweep(**arguments):
    """Runs every combination of the parameters' values (the first slowest), then of the options', times the replicates.

    Each parameter is a value or an iterable of values (a list, a range, an
    array); each option is True or False (or 1 or 0) or a list of them.
    Replicate r uses the seed (seed + r) mod 2**32; no seed means the clock's.
    Points without any church are left out, with a warning. design=a
    DataFrame runs its rows instead, in order, each `replicates` times: its
    columns are some of the parameters and options and perhaps `seed` (the
    first replicate's), and the keywords give the rest, one value each.
    until_stable=K ends a run once its landscape has not changed for K cycles
    in a row (still after `cycles` at most). summary=True gives one row per
    run instead of one per recorded cycle (every `every` cycles, and always
    cycle 0 and the last). tolerance=N lets until_stable count a cycle that
    changes at most N people as unchanged; summary rows then end in
    ended_stable (1 when the rule ended the run, 0 when `cycles` did).
    measures=True adds the summary's measures to every per-cycle row.
    viable_above=N makes a church count as viable in the measures with more
    than N members (default 100). Whole numbers come in the narrowest integer
    type that holds every value their column can take.
    reporters={"name": function} calls each function with a copy of the
    market at the recorded rows whose cycle is a multiple of report_every (at
    the summary row) and adds a column per name. jobs=N runs on N threads of
    this machine (default: all); client=a dask.distributed Client runs on its
    workers instead. Either way the rows come in run order. runs=[3, 7] runs
    only those runs, numbered as the run column numbers them (in increasing
    order, each once), and gives those rows of the whole sweep. progress=False
    hides the progress line (runs and cycles done, the rate, the time left),
    which shows by default in a terminal or Jupyter; progress=True shows it
    also where standard error is a file, a line every few seconds.
    generator="pcg32" runs every run on PCG32 instead of the default "lcg32".
    The rows' attrs say where they came from: the call (with the seed it
    used), the version, the generator and the seed; record="file.json" also
    writes the batch program's record of the sweep there, with the rows or
    not at all.
    """
    given = dict(arguments)
    client = arguments.get("client")
    jobs = arguments.get("jobs")
    if client is not None and jobs is not None:
        raise ValueError(f"jobs={jobs!r} with a client: the workers' threads run the sweep; allowed: jobs=None")
    reporters = arguments.pop("reporters", None)
    report_every = arguments.pop("report_every", 1)
    progress = arguments.pop("progress", None)
    chosen = arguments.pop("runs", None)
    record = arguments.pop("record", None)
    if arguments.get("design") is not None:
        arguments["design"] = _design_table(arguments["design"])
    request = _core.read_sweep(arguments)
    reporters = _reporters.check(reporters, report_every, _core.column_names(request))
    if reporters and client is not None:
        _reporters.check_picklable(reporters)
    jobs = _core.read_jobs(jobs)
    runs, skipped = _core.count_runs(request)
    chosen, runs = _core.read_runs(chosen, request) if chosen is not None else ([], runs)
    if skipped:
        warnings.warn(skipped, stacklevel=2)
    reports = _reporters.Reports(reporters or {}, Market._of)
    call = _provenance.call("sweep", given, request["seed"])
    record_file = _core.RecordFile(_file_name(record), request, runs, call) if record is not None else None
    display = _progress.display(progress) if runs > 0 else None
    try:
        if client is None or runs == 0:
            columns = _core.sweep_columns(request, chosen, 1, 1, jobs, reports if reporters else None, report_every,
                                          display)
        else:
            columns = _on_cluster(client, request, chosen, runs, reporters, report_every, reports, display)
        rows = reports.join(frame(columns), "cycles" if request["summary"] else "cycle")
        rows.attrs.update(_provenance.attrs(_provenance.text(call), request["generator"], request["seed"]))
        if record_file is not None:
            record_file.commit()
    finally:
        if display is not None:
            display.close()
        if record_file is not None:
            record_file.close()
    return rows


sweep.__signature__ = _signatures.signature(_signatures.sweep_arguments(), returns="pd.DataFrame")


def _design_table(design):
    """A DataFrame's column names and cells, which the core reads as it reads a design file."""
    if not isinstance(design, pd.DataFrame):
        raise TypeError(f"design={type(design).__name__}: not a DataFrame; allowed: a pandas DataFrame of points")
    return [str(name) for name in design.columns], [design.iloc[:, c].tolist() for c in range(design.shape[1])]


# How long a sweep on a cluster waits while it has no worker at all (one that
# is lost is not always replaced) before it gives up, and how often it looks.
WORKERLESS_SECONDS = 60.0
_LOOK_SECONDS = 1.0


def _gather(client, futures, on_done):
    """The futures' results, calling on_done(index) as each finishes; a RuntimeError once the cluster has had no
    worker for WORKERLESS_SECONDS."""
    from distributed import wait

    workerless_since = None
    pending = set(range(len(futures)))
    while True:
        try:
            wait(futures, timeout=_LOOK_SECONDS)
            finished = True
        except TimeoutError:
            finished = False
        for index in sorted(i for i in pending if futures[i].done()):
            pending.discard(index)
            on_done(index)
        if finished:
            return client.gather(futures)
        if client.scheduler_info()["workers"]:
            workerless_since = None
            continue
        now = time.monotonic()
        workerless_since = workerless_since or now
        if now - workerless_since >= WORKERLESS_SECONDS:
            raise RuntimeError(f"the Dask cluster has had no worker for {WORKERLESS_SECONDS:g} seconds, with "
                               f"{len(pending)} of {len(futures)} shards of the sweep left to run; start workers for "
                               f"its scheduler (python3 -m distributed.cli.dask_worker ADDRESS) and call sweep() again")


def _shard_columns(request, chosen, index, count, reporters=None, report_every=1):
    """On a worker: the columns of the chosen runs (all for an empty list) at positions whose index mod count is
    index - 1, as the batch program's --shard, and what the reporters said."""
    reports = _reporters.Reports(reporters or {}, Market._of)
    columns = _core.sweep_columns(request, chosen, index, count, 1, reports if reporters else None, report_every)
    return columns, reports.rows


def _on_cluster(client, request, chosen, runs, reporters, report_every, reports, display):
    """The chosen runs' columns, from shards of interleaved runs, a few per worker thread so that a lost worker costs
    little, put back in run order; what the reporters said into `reports`, each shard's runs and cycles onto
    `display`."""
    threads = sum(worker["nthreads"] for worker in client.scheduler_info()["workers"].values())
    shards = max(1, min(runs, 4 * max(threads, 1)))
    futures = client.map(_shard_columns, [request] * shards, [chosen] * shards, range(1, shards + 1),
                         [shards] * shards, [reporters] * shards, [report_every] * shards)
    if display is not None:
        display.start(*_core.progress_total(runs, request["cycles"]))
    runs_done = 0

    def shard_done(shard):
        nonlocal runs_done
        runs_done += len(range(shard, runs, shards))
        if display is not None:
            display.update(*_core.progress_total(runs_done, request["cycles"]))

    try:
        results = _gather(client, futures, shard_done)
    finally:
        client.cancel(futures)
    parts = [columns for columns, _ in results]
    for _, rows in results:
        reports.rows.update(rows)
    del results
    names = [name for name, _ in parts[0]]
    columns = [np.concatenate([part[c][1] for part in parts]) for c in range(len(names))]
    del parts
    order = np.argsort(columns[names.index("run")], kind="stable")
    return [(name, column[order]) for name, column in zip(names, columns)]
