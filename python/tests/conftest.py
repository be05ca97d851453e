"""The batch program as the reference: the package must give what it writes."""

import io
import os
import subprocess

import pandas as pd
import pytest


@pytest.fixture(scope="session")
def batch_program():
    program = os.environ.get("STEEPLEWOOD_BATCH")
    if not program:
        pytest.skip("STEEPLEWOOD_BATCH names no batch program (ctest sets it)")
    return program


@pytest.fixture(scope="module")
def client():
    """A Dask client of a cluster on this machine: a scheduler and two worker processes, closed after the module."""
    from distributed import Client, LocalCluster

    with LocalCluster(
        n_workers=2, threads_per_worker=1, processes=True, host="127.0.0.1", dashboard_address=None
    ) as cluster, Client(cluster) as client:
        yield client


@pytest.fixture(scope="session")
def batch_csv(batch_program, tmp_path_factory):
    """Runs the batch program with keyword arguments spelled as in Python and reads its CSV.

    A design DataFrame goes to it as a file; lists of switches as 0s and 1s."""

    def run(**arguments):
        command = [batch_program, "--quiet"]
        for name, value in arguments.items():
            option = "--" + name.replace("_", "-")
            if isinstance(value, pd.DataFrame):
                path = tmp_path_factory.mktemp("design") / "design.csv"
                value.to_csv(path, index=False)
                command += [option, str(path)]
            elif value is True:
                command.append(option)
            elif value is not False:
                command += [option, ",".join(str(int(item)) for item in value) if isinstance(value, (list, range))
                            else str(value)]
        result = subprocess.run(command, capture_output=True, check=True)
        return pd.read_csv(io.BytesIO(result.stdout))

    return run


@pytest.fixture(scope="session")
def same_rows():
    """Asserts that a DataFrame of the package has the columns and the values of the batch program's CSV as read by
    pandas: the package's whole numbers come in narrower types than a CSV reader's int64, the values are equal."""

    def check(frame, csv):
        pd.testing.assert_frame_equal(frame, csv, check_dtype=False)

    return check
