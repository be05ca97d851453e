"""Writes the type stubs of the built package (its __init__.pyi) from the
package's own signatures, which take their keyword arguments from the core's
parameter table, so that the stubs name every parameter as the core does.

Usage: write_stubs.py PACKAGE_FOLDER  (the folder that holds the built steeplewood)
"""

import inspect
import sys
from pathlib import Path

HEADER = """\
# The package's types, written from its signatures when it is built.
from typing import Any, Optional

import numpy as np
import pandas as pd

from ._types import Path, Reporters, Switch, Switches, Values, Whole

__version__: str
PARAMETERS: dict[str, dict[str, Any]]
OPTIONS: list[str]
COLOURS: tuple[str, ...]

class StateFileError(ValueError): ...
"""


def arguments(signature):
    """The text between a stub's parentheses; defaults as they are, annotations as the package writes them."""
    texts = []
    for parameter in signature.parameters.values():
        if parameter.kind is parameter.KEYWORD_ONLY and "*" not in texts:
            texts.append("*")
        text = parameter.name
        if parameter.annotation is not parameter.empty:
            text += f": {parameter.annotation}"
        if parameter.default is not parameter.empty:
            text += f" = {parameter.default!r}"
        texts.append(text)
    return ", ".join(texts)


def function(name, signature, indent=""):
    return f"{indent}def {name}({arguments(signature)}) -> {signature.return_annotation}: ...\n"


def market_class(market, parameters):
    lines = ["\nclass Market:\n"]
    for name, member in vars(market).items():
        if name == "__init__":
            lines.append(function(name, inspect.signature(member), "    "))
        elif isinstance(member, classmethod):
            lines.append("    @classmethod\n")
            lines.append(function(name, inspect.signature(member.__func__), "    "))
        elif isinstance(member, property):
            lines.append("    @property\n")
            lines.append(function(name, inspect.signature(member.fget), "    "))
            if member.fset and parameters.get(name, {}).get("bar", True):
                lines.append(f"    @{name}.setter\n")
                lines.append(function(name, inspect.signature(member.fset), "    "))
        elif inspect.isfunction(member) and not name.startswith("_"):
            lines.append(function(name, inspect.signature(member), "    "))
    return "".join(lines)


def main():
    folder = Path(sys.argv[1]).resolve()
    sys.path.insert(0, str(folder.parent))
    import steeplewood

    stub = HEADER + market_class(steeplewood.Market, steeplewood.PARAMETERS) + "\n"
    stub += function("sweep", inspect.signature(steeplewood.sweep))
    (folder / "__init__.pyi").write_text(stub)


if __name__ == "__main__":
    main()
