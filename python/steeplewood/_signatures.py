"""The keyword arguments of Market() and sweep() as the core defines them,
for help(), a notebook's completion and the type stubs."""

import inspect

from . import _core


def market_arguments():
    """(name, default, annotation) of each keyword argument of Market(); the annotations name _types' kinds."""
    parameters = [(name, definition["default"], "Whole") for name, definition in _core.PARAMETERS.items()]
    options = [(name, False, "Switch") for name in _core.OPTIONS]
    return parameters + options + [("seed", None, "Optional[Whole]"), ("generator", None, "Optional[str]")]


def sweep_arguments():
    """(name, default, annotation) of each keyword argument of sweep()."""
    defaults = _core.SWEEP_DEFAULTS
    parameters = [(name, definition["default"], "Values") for name, definition in _core.PARAMETERS.items()]
    return parameters + [(name, False, "Switches") for name in _core.OPTIONS] + [
        ("design", None, "Optional[pd.DataFrame]"),
        ("replicates", defaults["replicates"], "Whole"),
        ("cycles", defaults["cycles"], "Whole"),
        ("until_stable", None, "Optional[Whole]"),
        ("tolerance", None, "Optional[Whole]"),
        ("seed", None, "Optional[Whole]"),
        ("generator", None, "Optional[str]"),
        ("every", defaults["every"], "Whole"),
        ("summary", defaults["summary"], "bool"),
        ("measures", False, "bool"),
        ("viable_above", None, "Optional[Whole]"),
        ("reporters", None, "Optional[Reporters]"),
        ("report_every", 1, "int"),
        ("jobs", None, "Optional[Whole]"),
        ("client", None, "Any"),
        ("runs", None, "Optional[Values]"),
        ("progress", None, "Optional[bool]"),
        ("record", None, "Optional[Path]"),
    ]


def signature(arguments, method=False, returns=inspect.Signature.empty):
    """The signature of keyword-only `arguments`, after `self` for a method."""
    keywords = [inspect.Parameter(name, inspect.Parameter.KEYWORD_ONLY, default=default, annotation=annotation)
                for name, default, annotation in arguments]
    first = [inspect.Parameter("self", inspect.Parameter.POSITIONAL_ONLY)] if method else []
    return inspect.Signature(first + keywords, return_annotation=returns)
