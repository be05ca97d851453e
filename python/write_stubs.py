"""Writes the type stubs of the built package (its __init__.pyi) from the
package's own signatures, which take their keyword arguments from the core's
parameter table, so that the stubs name every parameter as the core does.
Every public name (the package's __all__) gets a stub, and every function an
annotated return, or the build stops here with the name to fix.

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
"""

# The public names that are values, with their types.
CONSTANTS = {
    "__version__": "str",
    "PARAMETERS": "dict[str, dict[str, Any]]",
    "OPTIONS": "list[str]",
    "COLOURS": "tuple[str, ...]",
}


class StubError(Exception):
    """A public name that the stubs cannot describe."""


def annotation(name, value):
    """An annotation as the stubs write it: the package writes them as strings; a class by its name."""
    if value is inspect.Signature.empty:
        raise StubError(f"{name} has no annotation; annotate it in the package's source")
    return value if isinstance(value, str) else inspect.formatannotation(value)


def arguments(name, signature):
    """The text between a stub's parentheses; defaults as they are, annotations as the package writes them."""
    texts = []
    for parameter in signature.parameters.values():
        if parameter.kind is parameter.KEYWORD_ONLY and "*" not in texts:
            texts.append("*")
        text = parameter.name
        if parameter.annotation is not parameter.empty:
            text += f": {annotation(f'{name}({parameter.name})', parameter.annotation)}"
        if parameter.default is not parameter.empty:
            text += f" = {parameter.default!r}"
        texts.append(text)
    return ", ".join(texts)


def function(name, signature, indent=""):
    returns = annotation(f"the return of {name}()", signature.return_annotation)
    return f"{indent}def {name}({arguments(name, signature)}) -> {returns}: ...\n"


def market_class(market, parameters):
    """The class's public members and its __init__; the package's private helpers stay out of the stubs."""
    lines = ["\nclass Market:\n"]
    for name, member in vars(market).items():
        if name.startswith("_") and name != "__init__":
            continue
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
        elif inspect.isfunction(member):
            lines.append(function(name, inspect.signature(member), "    "))
    return "".join(lines)


def stub(package):
    """The stub text of every name in the package's __all__, in that order."""
    constants, definitions = [], []
    for name in package.__all__:
        value = getattr(package, name)
        if name in CONSTANTS:
            constants.append(f"{name}: {CONSTANTS[name]}\n")
        elif value is package.Market:
            definitions.append(market_class(value, package.PARAMETERS))
        elif isinstance(value, type) and issubclass(value, Exception):
            bases = ", ".join(base.__name__ for base in value.__bases__)
            definitions.append(f"\nclass {name}({bases}): ...\n")
        elif inspect.isfunction(value):
            definitions.append("\n" + function(name, inspect.signature(value)))
        else:
            raise StubError(f"{name} is public but write_stubs.py knows no stub for it")
    return HEADER + "\n" + "".join(constants) + "".join(definitions)


def main():
    folder = Path(sys.argv[1]).resolve()
    sys.path.insert(0, str(folder.parent))
    import steeplewood

    try:
        text = stub(steeplewood)
    except StubError as error:
        sys.exit(f"write_stubs.py: {error}")
    (folder / "__init__.pyi").write_text(text)


if __name__ == "__main__":
    main()
