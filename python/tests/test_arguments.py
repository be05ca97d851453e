"""Refused arguments: the right exception, naming the argument, the value and what is allowed."""

import pandas as pd
import pytest

import steeplewood

CASES = [
    # (what is called, keyword arguments, exception, texts the message must hold)
    ("Market", dict(large=4, small=1), ValueError, ["large=4", "0 to 3"]),
    ("Market", dict(large=1, religious=65), ValueError, ["religious=65", "20, 30, ..., 80"]),
    ("Market", dict(large=1, ratio=2.0), TypeError, ["ratio=2.0", "whole number", "4 to 9"]),
    ("Market", dict(large=True), TypeError, ["large=True", "0 to 3"]),
    ("Market", dict(large=0, small=0), ValueError, ["large and small are both 0", "at least one church"]),
    ("Market", dict(large=1, strict="yes"), TypeError, ["strict='yes'", "True or False"]),
    ("Market", dict(large=1, seed=-1), ValueError, ["seed=-1", "0 to 4294967295"]),
    ("Market", dict(large=1, larg=2), TypeError, ["'larg'", "large, small, ratio"]),
    ("sweep", dict(small=[1, 9]), ValueError, ["small=9", "0 to 8"]),
    ("sweep", dict(small=[]), ValueError, ["small=[]", "0 to 8"]),
    ("sweep", dict(small="1,4"), TypeError, ["small='1,4'", "0 to 8"]),
    ("sweep", dict(small=1, cycles=-5), ValueError, ["cycles=-5", "0 or more"]),
    ("sweep", dict(small=1, replicates=0), ValueError, ["replicates=0", "1 or more"]),
    ("sweep", dict(small=1, cycles=2**63), ValueError, ["cycles=9223372036854775808", "too large", "below 2**63"]),
    ("sweep", dict(small=1, every=1.5), TypeError, ["every=1.5", "1 or more"]),
    ("sweep", dict(small=1, jobs=0), ValueError, ["jobs=0", "1 to 1024"]),
    ("sweep", dict(small=1, summary=1), TypeError, ["summary=1", "True or False"]),
    ("sweep", dict(small=1, strict=[False, 1]), TypeError, ["strict=1", "True or False"]),
    ("sweep", dict(small=1, strict=[]), ValueError, ["strict=[]", "True and False"]),
    ("sweep", dict(small=1, until_stable=0), ValueError, ["until_stable=0", "1 or more"]),
    ("sweep", dict(design=[[1, 2]]), TypeError, ["design=list", "DataFrame"]),
    ("sweep", dict(design=pd.DataFrame({"larg": [1]})), ValueError, ["'larg'", "large, small, ratio", "seed"]),
    ("sweep", dict(design=pd.DataFrame({"large": [1, 4]})), ValueError, ["row 1, column 'large'", "large=4", "0 to 3"]),
    ("sweep", dict(design=pd.DataFrame({"large": [1.5]})), TypeError, ["row 0, column 'large'", "whole number"]),
    ("sweep", dict(design=pd.DataFrame({"large": [1], "strict": [2]})), ValueError,
     ["row 0, column 'strict'", "strict=2", "True or False, 1 or 0"]),
    ("sweep", dict(design=pd.DataFrame({"large": [1], "seed": [-1]})), ValueError,
     ["column 'seed'", "seed=-1", "0 to 4294967295"]),
    ("sweep", dict(design=pd.DataFrame({"large": [1, 0]})), ValueError, ["design row 1", "at least one church"]),
    ("sweep", dict(design=pd.DataFrame({"large": [1]}), large=2), ValueError, ["large=2", "design sets it"]),
    ("sweep", dict(design=pd.DataFrame({"large": [1]}), small=[1, 2]), ValueError, ["small=[1, 2]", "one value"]),
    ("sweep", dict(design=pd.DataFrame({"large": []}, dtype=int)), ValueError, ["no points", "one row per point"]),
    ("sweep", dict(small=1, jobs=2, client=object()), ValueError, ["jobs=2", "jobs=None"]),
    ("sweep", dict(small=1, cycle=5), TypeError, ["'cycle'", "cycles"]),
]


@pytest.mark.parametrize(
    "function, arguments, error, texts", CASES, ids=[f"{case[0]}-{n}" for n, case in enumerate(CASES)]
)
def test_refused_arguments(function, arguments, error, texts):
    with pytest.raises(error) as raised:
        getattr(steeplewood, function)(**arguments)
    for text in texts:
        assert text in str(raised.value)


@pytest.mark.parametrize(
    "name, value, error, texts",
    [
        ("small_invest", 1, ValueError, ["small_invest=1", "2 to 8"]),
        ("plausibility", "3", TypeError, ["plausibility='3'", "0 to 8"]),
        ("kindlewick", None, TypeError, ["kindlewick=None", "True or False"]),
        ("small", 2, AttributeError, ["small", "fixed by the set-up", "small=2"]),
    ],
)
def test_refused_changes_leave_the_market_as_it_was(name, value, error, texts):
    market = steeplewood.Market(large=1, small=3, seed=1)
    before = repr(market)
    with pytest.raises(error) as raised:
        setattr(market, name, value)
    for text in texts:
        assert text in str(raised.value)
    assert repr(market) == before
    with pytest.raises(ValueError, match="cycles=-1.*0 or more"):
        market.run(-1)
    with pytest.raises(ValueError, match="until_stable=0.*1 or more"):
        market.run(5, until_stable=0)
    assert market.cycle == 0


def test_a_path_must_be_a_file_name():
    with pytest.raises(TypeError, match="path=3: not a file name; allowed: a str or a path-like object"):
        steeplewood.Market.load(3)
