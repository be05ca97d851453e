"""The README's notebook example runs as written."""

import re
from pathlib import Path

README = Path(__file__).resolve().parents[2] / "README.md"


def test_the_notebook_example_runs(tmp_path, monkeypatch):
    section = README.read_text().split("### In a notebook\n", 1)[1].split("\n### ", 1)[0]
    blocks = re.findall(r"```python\n(.*?)```", section, re.DOTALL)
    assert len(blocks) == 3
    monkeypatch.chdir(tmp_path)
    namespace = {}
    for block in blocks:
        exec(compile(block, str(README), "exec"), namespace)
    assert namespace["market"].cycle == 0 and len(namespace["history"]) == 101 and namespace["again"].cycle == 100
    assert len(namespace["runs"]) == 60
    # The strict church acts with the example's spread of investments: every mean moves.
    strict = namespace["table"]
    assert (strict.xs(0, level="strict") != strict.xs(1, level="strict")).all(axis=None)
    assert len(namespace["settled"]) == 100 and (namespace["settled"]["cycles_run"] <= 2000).all()
    assert (tmp_path / "market.png").stat().st_size > 0 and (tmp_path / "similarity.png").stat().st_size > 0
