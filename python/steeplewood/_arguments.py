"""Reading the arguments a person gives: every value checked against the
core's definition, every refusal naming the argument, the value and what is
allowed."""

import inspect
import operator
import os

import numpy as np

import _steeplewood

# The core's definition of each parameter by its name, in sweep and column order:
# words, min, max, step, default, allowed (in words) and bar (changeable between cycles).
PARAMETERS = dict(_steeplewood.PARAMETERS)
OPTIONS = list(_steeplewood.OPTIONS)
SETTINGS = list(PARAMETERS) + OPTIONS  # every keyword a market takes besides its seed
SEEDS = "0 to 4294967295, or None for the clock"


MOST = 2**63 - 1  # the core counts cycles, runs and replicates in signed 64 bits


def whole_number(name, value, minimum, maximum=MOST, allowed=None):
    """`value` as an int in minimum..maximum; bools and fractions are refused."""
    if allowed is None:
        allowed = f"{minimum} or more" if maximum == MOST else f"{minimum} to {maximum}"
    if isinstance(value, (bool, np.bool_)):
        raise TypeError(f"{name}={value!r}: not a whole number; allowed: {allowed}")
    try:
        number = operator.index(value)
    except TypeError:
        raise TypeError(f"{name}={value!r}: not a whole number; allowed: {allowed}") from None
    if number > maximum == MOST:
        raise ValueError(f"{name}={value!r} is too large; allowed: {allowed}, below 2**63")
    if number < minimum or number > maximum:
        raise ValueError(f"{name}={value!r} is not allowed; allowed: {allowed}")
    return number


def parameter_value(name, value):
    """One value of a model parameter, checked against its range and step."""
    definition = PARAMETERS[name]
    number = whole_number(name, value, definition["min"], definition["max"], definition["allowed"])
    if (number - definition["min"]) % definition["step"] != 0:
        raise ValueError(f"{name}={value!r} is not allowed; allowed: {definition['allowed']}")
    return number


def switch(name, value):
    """An option's setting: True or False."""
    if not isinstance(value, (bool, np.bool_)):
        raise TypeError(f"{name}={value!r}: not a switch; allowed: True or False")
    return bool(value)


def seed(value):
    """A seed, or the clock's when None."""
    if value is None:
        return _steeplewood.clock_seed()
    return whole_number("seed", value, 0, 2**32 - 1, SEEDS)


def file_name(value):
    """A path as the core takes it."""
    try:
        return os.fsdecode(value)
    except TypeError:
        raise TypeError(f"path={value!r}: not a file name; allowed: a str or a path-like object") from None


def refuse_unknown(function, given, known):
    unknown = [name for name in given if name not in known]
    if unknown:
        raise TypeError(f"{function}() got an unexpected keyword argument {unknown[0]!r}; allowed: {', '.join(known)}")


def market_settings(settings):
    """The values, options and seed of a market's keyword arguments."""
    refuse_unknown("Market", settings, SETTINGS + ["seed"])
    values = [parameter_value(name, settings.get(name, PARAMETERS[name]["default"])) for name in PARAMETERS]
    options = [switch(name, settings.get(name, False)) for name in OPTIONS]
    return values, options, seed(settings.get("seed"))


def swept_values(name, value, one, allowed):
    """A swept argument's values: one value that `one` checks, or an iterable of them in the order given."""
    if isinstance(value, (str, bytes)) or not np.iterable(value):
        return [one(name, value)]
    values = [one(name, item) for item in value]
    if not values:
        raise ValueError(f"{name}={value!r} has no values; allowed: one or more of {allowed}")
    return values


def parameter_values(name, value):
    """A swept parameter's values: one whole number, or an iterable of them in the order given."""
    return swept_values(name, value, parameter_value, PARAMETERS[name]["allowed"])


def switch_values(name, value):
    """A swept option's settings: True or False, or an iterable of them in the order given."""
    return swept_values(name, value, switch, "True and False")


def keyword_signature(names_and_defaults):
    """A signature of keyword-only arguments, for help() and a notebook's completion."""
    return inspect.Signature(
        [
            inspect.Parameter(name, inspect.Parameter.KEYWORD_ONLY, default=default)
            for name, default in names_and_defaults
        ]
    )


def setting_defaults():
    """The parameters' defaults from the core, then the options, all off."""
    parameters = [(name, definition["default"]) for name, definition in PARAMETERS.items()]
    return parameters + [(name, False) for name in OPTIONS]
