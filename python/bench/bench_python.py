"""Speed and memory of the package against the C++ programs on the same machine.

Usage: bench_python.py BATCH_PROGRAM MODEL_BENCH  (with the package importable)

The reference is the batch program for sweeps, the model benchmark's cycle
for a market, and one Dask worker for two; speeds are medians. The memory
of a large per-cycle sweep is its peak in a fresh process, against the
DataFrame it returns and against the batch program.
"""

import json
import os
import statistics
import subprocess
import sys
import textwrap
import time

import steeplewood

REPETITIONS = 9
# 400 runs: 4 x 5 church counts, 20 replicates each.
SWEEP = dict(large=range(0, 4), small=range(1, 6), replicates=20, cycles=50, seed=1)
REFERENCE = dict(large=2, small=4, ratio=4, religious=60, seed=49530250)  # the model benchmark's landscape
CYCLES = 1000


def timed(work):
    """A measurement: the seconds `work` takes."""

    def measure():
        start = time.perf_counter()
        work()
        return time.perf_counter() - start

    return measure


def median_seconds(*measures):
    """The median of each measurement, taken in turns so that a change of load on the machine hits all alike."""
    times = [[measure() for measure in measures] for _ in range(REPETITIONS)]
    return [statistics.median(column) for column in zip(*times)]


def batch_command(batch, summary, jobs):
    command = [batch, "--quiet", "--out", "/dev/null", "--jobs", str(jobs), "--large", "0:3", "--small", "1:5",
               "--replicates", "20", "--cycles", "50", "--seed", "1"]
    return command + ["--summary"] if summary else command


def sweep_speed(batch):
    runs = len(steeplewood.sweep(**SWEEP, summary=True, jobs=1))
    rows = []
    for summary, jobs in ((True, 1), (True, 2), (False, 2)):
        program, package = median_seconds(
            timed(lambda: subprocess.run(batch_command(batch, summary, jobs), check=True)),
            timed(lambda: steeplewood.sweep(**SWEEP, summary=summary, jobs=jobs)),
        )
        kind = "summary" if summary else "per-cycle"
        rows.append((f"{runs}-run sweep, {kind}, jobs={jobs}: runs/s", runs / program, runs / package))
    return rows


def cycle_speed(model_bench):
    def model_benchmark():
        result = subprocess.run([model_bench, "--benchmark_filter=BM_RunCycle$", "--benchmark_format=json"],
                                check=True, capture_output=True)
        benchmark = json.loads(result.stdout)["benchmarks"][0]
        assert benchmark["time_unit"] == "ms"
        return benchmark["real_time"] * 1e-3  # seconds for its 1,000 cycles, as CYCLES below

    def run_at_once():
        steeplewood.Market(**REFERENCE).run(CYCLES)

    def run_one_by_one():
        market = steeplewood.Market(**REFERENCE)
        for _ in range(CYCLES):
            market.run()

    cpp, at_once, one_by_one = [seconds / CYCLES * 1e6 for seconds in median_seconds(
        model_benchmark, timed(run_at_once), timed(run_one_by_one))]
    return [
        ("cycle, run(1000): us per cycle", cpp, at_once),
        ("cycle, run() 1000 times: us per cycle", cpp, one_by_one),
    ]


def cluster_speed():
    from distributed import Client, LocalCluster

    # Long enough runs that the cluster's own costs (scheduling, transfers) do not decide the figure.
    request = dict(SWEEP, cycles=500, summary=True)
    speeds = {}
    for workers in (1, 2):
        with LocalCluster(n_workers=workers, threads_per_worker=1, processes=True, host="127.0.0.1",
                          dashboard_address=None) as cluster, Client(cluster) as client:
            runs = len(steeplewood.sweep(**request, client=client))
            speeds[workers] = runs / median_seconds(timed(lambda: steeplewood.sweep(**request, client=client)))[0]
    return [("Dask, 2 workers against 1: runs/s", speeds[1], speeds[2])]


# 960,960 per-cycle rows: 3 x 8 church counts, 40 replicates of 1,000 cycles.
MEMORY_SWEEP = dict(large=[1, 2, 3], small=[1, 2, 3, 4, 5, 6, 7, 8], replicates=40, cycles=1000, seed=1, jobs=2)
MEMORY_COMMAND = ["--large", "1:3", "--small", "1:8", "--replicates", "40", "--cycles", "1000", "--seed", "1",
                  "--jobs", "2", "--quiet"]

# Run in a fresh interpreter after the set-up in argv[1]: the resident memory before the expression in argv[2],
# the peak while it runs (the kernel's high-water mark, reset just before it), and what pandas counts for the
# DataFrame it gives.
MEASURE = textwrap.dedent("""
    import json, sys
    import steeplewood

    def status(field):
        for line in open("/proc/self/status"):
            if line.startswith(field + ":"):
                return int(line.split()[1]) * 1024

    exec(sys.argv[1])
    before = status("VmRSS")
    open("/proc/self/clear_refs", "w").write("5")  # the high-water mark starts again from here
    frame = eval(sys.argv[2])
    print(json.dumps(dict(before=before, peak=status("VmHWM"), frame=int(frame.memory_usage(deep=True).sum()),
                          rows=len(frame))))
""")


def peak_memory(set_up, expression):
    """(the peak above the start, the DataFrame, rows) of `expression` in a fresh interpreter, in bytes."""
    result = subprocess.run([sys.executable, "-c", MEASURE, set_up, expression], check=True, capture_output=True,
                            text=True)
    measured = json.loads(result.stdout)
    return measured["peak"] - measured["before"], measured["frame"], measured["rows"]


def high_water_mark(pid):
    """The peak resident memory of a running process, in bytes; None once it has gone."""
    try:
        with open(f"/proc/{pid}/status") as status:
            return next(int(line.split()[1]) * 1024 for line in status if line.startswith("VmHWM:"))
    except (OSError, StopIteration):
        return None


def batch_memory(batch):
    """The batch program's peak for the memory sweep, read from its own /proc while it runs (a child's rusage
    would count the parent it was forked from)."""
    process = subprocess.Popen([batch, *MEMORY_COMMAND, "--out", os.devnull])
    peak = 0
    while process.poll() is None:
        peak = max(peak, high_water_mark(process.pid) or 0)
        time.sleep(0.02)
    assert process.returncode == 0
    return peak


def memory(batch):
    mebibyte = 1 << 20
    program = batch_memory(batch)
    package, frame, rows = peak_memory("", f"steeplewood.sweep(**{MEMORY_SWEEP!r})")
    print(f"Per-cycle sweep of {rows:,} rows, peak memory: steeplewood-batch {program / mebibyte:.1f} MiB; sweep() "
          f"{package / mebibyte:.1f} MiB above the imported package for a DataFrame of {frame / mebibyte:.1f} MiB "
          f"(target: at most 1.5 times it plus 50 MiB, {1.5 * frame / mebibyte + 50:.1f} MiB)")
    package, frame, rows = peak_memory(f"market = steeplewood.Market(**{REFERENCE!r}); market.run(10**6)",
                                       "market.history()")
    print(f"history() of {rows:,} cycles: {package / mebibyte:.1f} MiB at its peak for a DataFrame of "
          f"{frame / mebibyte:.1f} MiB", flush=True)


# The measures' columns that rows did not have before their whole numbers were narrowed.
NEW_COLUMNS = ["churches_viable", "large_viable", "small_viable"]


def column_memory():
    """The per-cycle DataFrame of history() and of a sweep against the same values in the int64 columns that held
    every whole number before (without the columns added since)."""
    mebibyte = 1 << 20
    market = steeplewood.Market(**REFERENCE)
    market.run(10**5)
    sweep = dict(large=[1, 2], small=[2, 4], replicates=5, cycles=5000, seed=1)
    for what, frame in ((f"history() of {10**5:,} cycles", market.history()),
                        (f"history(measures=True) of {10**5:,} cycles", market.history(measures=True)),
                        ("sweep() of 20 runs of 5,000 cycles", steeplewood.sweep(**sweep, progress=False))):
        before = frame.drop(columns=[name for name in NEW_COLUMNS if name in frame])
        before = before.astype({name: "int64" for name, kind in before.dtypes.items() if kind.kind in "iu"})
        now, then = (int(each.memory_usage(deep=True).sum()) for each in (frame, before))
        print(f"{what}: {now / mebibyte:.1f} MiB, {now / len(frame):.0f} bytes a row; in int64 columns as before "
              f"{then / mebibyte:.1f} MiB, {then / len(frame):.0f} bytes a row: {now / then:.2f} of it (target: at "
              "most 0.5)", flush=True)


def main():
    batch, model_bench = sys.argv[1:3]
    column_memory()
    memory(batch)
    print(f"{'what':<45} {'reference':>10} {'package':>10} {'ratio':>7}", end="")
    print(f"   (medians of {REPETITIONS}, {os.cpu_count()} cores)")
    for what, reference, package in sweep_speed(batch) + cycle_speed(model_bench) + cluster_speed():
        print(f"{what:<45} {reference:>10.1f} {package:>10.1f} {package / reference:>7.3f}", flush=True)


if __name__ == "__main__":
    main()
