"""The core's columns as a DataFrame."""

import pandas as pd


def frame(columns):
    """A DataFrame of (name, array) columns, each array kept as it is rather than copied into a block."""
    return pd.DataFrame(dict(columns), copy=False)
