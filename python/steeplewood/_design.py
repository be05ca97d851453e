"""Reading a design: a DataFrame of points (a Latin hypercube, a Sobol' sample)
whose columns are some of the sweep's parameter and option columns and perhaps
`seed`, as the batch program's --design file takes them."""

import numpy as np
import pandas as pd

from . import _arguments

_COLUMNS = list(_arguments.PARAMETERS) + _arguments.OPTIONS + ["seed"]


def points(design, base_values, base_options, given):
    """The design's points as the core takes them, [values, switches, seed or None] each.

    The columns the design does not name take `base_values` and `base_options`
    (one value each); `given` are the keywords the caller set, none of which
    but the seed may be a column of the design too. Messages count rows from 0,
    as .iloc does.
    """
    if not isinstance(design, pd.DataFrame):
        raise TypeError(f"design={type(design).__name__}: not a DataFrame; allowed: a pandas DataFrame of points")
    _check_columns(design, given)
    for name, values in zip(list(_arguments.PARAMETERS) + _arguments.OPTIONS, base_values + base_options):
        if len(values) > 1:
            raise ValueError(f"{name}={values!r} with a design: the design gives the points; allowed: one value")
    if len(design) == 0:
        raise ValueError("design has no points; allowed: one row per point")
    columns = {name: design[name].tolist() for name in design.columns}
    result = []
    for row in range(len(design)):
        values = [_cell(columns, name, row, _arguments.parameter_value, base[0])
                  for name, base in zip(_arguments.PARAMETERS, base_values)]
        switches = [_cell(columns, name, row, _switch, base[0]) for name, base in zip(_arguments.OPTIONS, base_options)]
        seed = _cell(columns, "seed", row, _seed, None)
        result.append([values, switches, seed])
    return result


def _check_columns(design, given):
    for name in design.columns:
        if name not in _COLUMNS:
            raise ValueError(f"design column {name!r} is not a sweep's column; allowed: {', '.join(_COLUMNS)}")
        if list(design.columns).count(name) > 1:
            raise ValueError(f"design column {name!r} is named twice; allowed: once")
        if name in given and name != "seed":  # the column wins, as over the batch program's --seed
            raise ValueError(
                f"{name}={given[name]!r} and a design column {name!r}: the design sets it; allowed: one of them"
            )


def _cell(columns, name, row, read, default):
    if name not in columns:
        return default
    value = columns[name][row]
    try:
        return read(name, value)
    except (TypeError, ValueError) as error:
        raise type(error)(f"design row {row}, column {name!r}: {error}") from None


def _switch(name, value):
    """True or False, and 1 or 0 as a CSV file's option columns give them."""
    if isinstance(value, (bool, np.bool_)):
        return bool(value)
    if isinstance(value, (int, np.integer)):
        if value in (0, 1):
            return bool(value)
        raise ValueError(f"{name}={value!r} is not allowed; allowed: True or False, 1 or 0")
    raise TypeError(f"{name}={value!r}: not a switch; allowed: True or False, 1 or 0")


def _seed(name, value):
    return _arguments.whole_number(name, value, 0, 2**32 - 1, "0 to 4294967295")
