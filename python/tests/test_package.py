"""The package as its users meet it: help() shows the documented signatures and nothing of the compiled part, the
type stubs name every public name, and a warning points at the caller's line."""

import ast
import inspect
import pydoc
import warnings
from pathlib import Path

import steeplewood


def test_help_shows_the_documented_signatures():
    settings = list(steeplewood.PARAMETERS) + steeplewood.OPTIONS
    assert list(inspect.signature(steeplewood.Market).parameters) == settings + ["seed", "generator"]
    assert list(inspect.signature(steeplewood.sweep).parameters)[: len(settings)] == settings
    page = pydoc.render_doc(steeplewood.Market, renderer=pydoc.plaintext)
    assert "Market(*, large: 'Whole' = 0, small: 'Whole' = 0, ratio: 'Whole' = 4," in page
    assert ("run(self, cycles: 'Whole' = 1, until_stable: 'Optional[Whole]' = None, "
            "tolerance: 'Optional[Whole]' = None, reporters: 'Optional[Reporters]' = None, "
            "report_every: 'int' = 1, progress: 'bool' = False) -> 'None'") in page
    for internal in ("_core", "Overloaded", "history_columns", "settings"):
        assert internal not in page
    assert pydoc.render_doc(steeplewood.sweep, renderer=pydoc.plaintext).count("sweep(*, large: 'Values' = 0") == 1


def test_a_warning_points_at_the_callers_line():
    with warnings.catch_warnings(record=True) as caught:
        warnings.simplefilter("always")
        line = inspect.currentframe().f_lineno + 1
        steeplewood.sweep(large=[0, 1], small=[0, 1], cycles=0, seed=1, summary=True)
    assert [(str(w.message), w.filename, w.lineno) for w in caught] == [
        ("skipped 1 point without any church (large 0 and small 0)", __file__, line)]


def test_the_type_stubs_name_every_public_name():
    stub = ast.parse(Path(steeplewood.__file__).with_name("__init__.pyi").read_text())
    named = {node.name for node in stub.body if isinstance(node, (ast.ClassDef, ast.FunctionDef))}
    named |= {node.target.id for node in stub.body if isinstance(node, ast.AnnAssign)}
    assert named == set(steeplewood.__all__)
