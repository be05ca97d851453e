"""The religious market model: one market at a time, or sweeps of many runs
as pandas DataFrames, on this machine or on a Dask cluster."""

from ._core import COLOURS, OPTIONS, PARAMETERS, MovieError, StateFileError, __version__
from ._market import Market
from ._sweep import sweep

__all__ = ["Market", "sweep", "StateFileError", "MovieError", "PARAMETERS", "OPTIONS", "COLOURS", "__version__"]
