"""The kinds of value that the package's arguments take, named for the annotations and the type stubs."""

import os
from typing import Any, Callable, Iterable, Mapping, SupportsIndex, Union

# An int, an integer NumPy scalar or a float without a fraction.
Whole = Union[SupportsIndex, float]
# One value or an iterable of them (a list, a range, an array).
Values = Union[Whole, Iterable[Whole]]
# True or False, or 1 or 0.
Switch = Union[bool, SupportsIndex]
Switches = Union[Switch, Iterable[Switch]]
Path = Union[str, bytes, "os.PathLike[str]", "os.PathLike[bytes]"]
# Names of columns and the functions of a market that give their values.
Reporters = Mapping[str, Callable[..., Any]]
