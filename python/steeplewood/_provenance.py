"""Where a DataFrame came from, kept in its attrs: the call that made its rows (as Python text that makes them
again), the package's version with the source revision, the generator and the seed."""

import numpy as np
import pandas as pd

from . import _core


def shown(value):
    """A value as Python text that gives it again: arrays as lists, a DataFrame as the pd.DataFrame of its columns."""
    if isinstance(value, pd.DataFrame):
        return f"pd.DataFrame({ {str(name): value[name].tolist() for name in value.columns}!r})"
    if isinstance(value, np.ndarray):
        return repr(value.tolist())
    if isinstance(value, np.generic):
        return repr(value.item())
    return repr(value)


def call(function, arguments, seed):
    """The function's name, then name=value of each argument as given, with the seed that the call used (the
    clock's when it gave none): the record's command line."""
    arguments = dict(arguments)
    arguments["seed"] = seed
    return [f"steeplewood.{function}"] + [f"{name}={shown(value)}" for name, value in arguments.items()]


def text(parts):
    """A call as Python text."""
    return f"{parts[0]}({', '.join(parts[1:])})"


def attrs(call_text, generator, seed, **more):
    """The attrs of a DataFrame that `call_text` made."""
    return {"call": call_text, "version": _core.__version__, "generator": generator, "seed": seed, **more}
