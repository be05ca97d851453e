"""Sweeps on a real Dask cluster on this machine: a scheduler and two worker processes."""

import os
import signal
import threading
import time

import pandas as pd
import pytest
from distributed import Client, LocalCluster

import steeplewood


def test_the_cluster_gives_the_local_result_in_run_order(client):
    request = dict(large=[1, 3], small=[0, 5], none_invest=[2, 8], replicates=3, cycles=12, every=5, seed=6,
                   generator="pcg32")
    frame = steeplewood.sweep(**request, client=client)
    pd.testing.assert_frame_equal(frame, steeplewood.sweep(**request, jobs=2))
    runs = [0, 4, 5, 6, 17, 23]
    chosen = steeplewood.sweep(**request, runs=runs, client=client)
    pd.testing.assert_frame_equal(chosen, frame[frame["run"].isin(runs)].reset_index(drop=True))


def churches_alive(market):
    return int((market.census[1:] > 0).sum())


def test_reporters_run_on_the_workers_and_unpicklable_ones_are_refused(client):
    request = dict(large=[1, 3], small=[2, 5], replicates=2, cycles=6, every=3, seed=6, measures=True)
    reporters = {"alive": churches_alive}
    frame = steeplewood.sweep(**request, client=client, reporters=reporters, report_every=3)
    pd.testing.assert_frame_equal(frame, steeplewood.sweep(**request, jobs=2, reporters=reporters, report_every=3))
    assert frame["alive"].tolist() == frame["churches_alive"].tolist()
    lock = threading.Lock()
    with pytest.raises(TypeError, match=r"reporters\['locked'\]: cannot be sent to the Dask workers"):
        steeplewood.sweep(**request, client=client, reporters={"locked": lambda market: lock.locked()})


def finished_shards(client):
    return client.run_on_scheduler(
        lambda dask_scheduler: sum(task.state == "memory" for task in dask_scheduler.tasks.values())
    )


def test_a_worker_killed_in_the_middle_changes_nothing(client):
    request = dict(large=[1, 2, 3], small=range(0, 9), ratio=[4, 9], replicates=2, cycles=250, seed=3, summary=True)
    result = {}
    sweeping = threading.Thread(target=lambda: result.update(frame=steeplewood.sweep(**request, client=client)))
    sweeping.start()
    deadline = time.monotonic() + 60
    while finished_shards(client) == 0 and time.monotonic() < deadline:
        time.sleep(0.05)
    victim = next(iter(client.run(os.getpid).values()))
    os.kill(victim, signal.SIGKILL)
    assert sweeping.is_alive(), "the sweep ended before a worker could be killed"
    sweeping.join(timeout=120)
    assert victim not in client.run(os.getpid, on_error="ignore").values()
    pd.testing.assert_frame_equal(result["frame"], steeplewood.sweep(**request, jobs=2))


def test_a_sweep_whose_workers_are_all_gone_ends_with_a_message(monkeypatch):
    monkeypatch.setattr(steeplewood._sweep, "WORKERLESS_SECONDS", 2.0)
    request = dict(large=[1, 2, 3], small=range(0, 9), replicates=4, cycles=400, seed=3, summary=True)
    with LocalCluster(
        n_workers=1, threads_per_worker=1, processes=True, host="127.0.0.1", dashboard_address=None
    ) as cluster, Client(cluster) as client:
        outcome = {}

        def run():
            try:
                steeplewood.sweep(**request, client=client)
            except RuntimeError as error:
                outcome["error"] = str(error)

        sweeping = threading.Thread(target=run, daemon=True)
        sweeping.start()
        deadline = time.monotonic() + 60
        while finished_shards(client) == 0 and time.monotonic() < deadline:
            time.sleep(0.05)
        cluster.scale(0)
        sweeping.join(timeout=120)
        assert not sweeping.is_alive(), "the sweep still waits for workers"
    assert "no worker for 2 seconds" in outcome["error"] and "shards of the sweep left" in outcome["error"]
