"""Reporters: functions of a market whose results become extra columns, as a
run's rows are recorded, in Market.run() and sweep() alike."""

import pickle

import numpy as np
import pandas as pd


def check(reporters, report_every, columns):
    """The reporters as a dict of name to function, or None, their names apart from the rows' `columns`.

    Raises TypeError or ValueError."""
    if reporters is None:
        return None
    if not hasattr(reporters, "items"):
        raise TypeError(f"reporters={type(reporters).__name__}: not a mapping; allowed: a dict of column name to a "
                        "function of the market, such as {'none': lambda market: market.census[0]}")
    checked = {}
    for name, function in reporters.items():
        if not isinstance(name, str) or not name:
            raise TypeError(f"reporters: the name {name!r} is not a column name; allowed: a non-empty str")
        if not callable(function):
            raise TypeError(f"reporters[{name!r}]={function!r}: not callable; allowed: a function of the market")
        if name in columns:
            raise ValueError(f"reporters[{name!r}]: the rows have a column {name!r} already; allowed: another name")
        checked[name] = function
    if isinstance(report_every, bool) or not isinstance(report_every, int) or report_every < 1:
        raise ValueError(f"report_every={report_every!r}: not allowed; allowed: a whole number, 1 or more")
    return checked


def check_picklable(reporters):
    """Refuses reporters that cannot travel to Dask workers, naming the first such."""
    try:
        import cloudpickle as pickler  # what Dask sends functions with
    except ImportError:
        pickler = pickle
    for name, function in reporters.items():
        try:
            pickler.dumps(function)
        except Exception as error:
            raise TypeError(f"reporters[{name!r}]: cannot be sent to the Dask workers ({error}); allowed: a "
                            "function that pickles, such as one defined at a module's top level") from None


class Reports:
    """What the reporters said, by (run, cycle): the core calls it with a copy of a run's market at each row to
    report."""

    def __init__(self, reporters, wrap):
        self.reporters = reporters
        self.wrap = wrap  # a core market copy as the package's Market
        self.rows = {}

    def __call__(self, run, core_market):
        # The row is the market's before any reporter can run, reset or replace it; and each reporter gets a
        # market of its own, the last the copy made for this row, so that none sees what another changed.
        row = (run, core_market.cycle)
        *others, last = self.reporters.values()
        said = [function(self.wrap(core_market.copy())) for function in others]
        self.rows[row] = said + [last(self.wrap(core_market))]

    def join(self, frame, cycle_column):
        """`frame` with a column per reporter: its value at each row's (run, cycle), missing where it was not called."""
        if not self.reporters:
            return frame
        keys = zip(frame["run"].tolist(), frame[cycle_column].tolist())
        found = [self.rows.get(key) for key in keys]
        for c, name in enumerate(self.reporters):
            values = [np.nan if said is None else said[c] for said in found]
            frame[name] = pd.Series(values, index=frame.index) if values else pd.Series([], dtype=float)
        return frame
