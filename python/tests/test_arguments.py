"""Arguments: the forms the batch program takes are accepted, every other is refused with the right exception,
naming the argument, the value and what is allowed."""

import numpy as np
import pandas as pd
import pytest

import steeplewood

CASES = [
    # (what is called, keyword arguments, exception, texts the message must hold)
    ("Market", dict(large=4, small=1), ValueError, ["large=4: 4 is not allowed; allowed: 0 to 3"]),
    ("Market", dict(large=1, religious=65), ValueError, ["religious=65: 65 is not allowed", "20, 30, ..., 80"]),
    ("Market", dict(large=1, ratio=2.5), ValueError, ["ratio=2.5: not a whole number; allowed: 4 to 9"]),
    ("Market", dict(large=1, ratio=np.float64("nan")), ValueError, ["ratio=nan: not a whole number"]),
    ("Market", dict(large=True), TypeError, ["large=True: not a whole number; allowed: 0 to 3"]),
    ("Market", dict(large=0, small=0), ValueError, ["large and small are both 0", "at least one church"]),
    ("Market", dict(large=1, strict="yes"), TypeError, ["strict='yes': not a switch; allowed: True or False"]),
    ("Market", dict(large=1, strict=2), ValueError, ["strict=2: 2 is not allowed; allowed: True or False (or 1 or 0)"]),
    ("Market", dict(large=1, seed=-1), ValueError, ["seed=-1: -1 is not allowed", "0 to 4294967295"]),
    ("Market", dict(large=1, larg=2), TypeError, ["'larg'", "large, small, ratio"]),
    ("sweep", dict(small=[1, 9]), ValueError, ["small=9: 9 is not allowed; allowed: 0 to 8"]),
    ("sweep", dict(small=[]), ValueError, ["small=[]: no values", "0 to 8"]),
    ("sweep", dict(small="1,4"), TypeError, ["small='1,4': not a whole number", "0 to 8"]),
    ("sweep", dict(small=1, cycles=-5), ValueError, ["cycles=-5", "0 to 1000000000000000"]),
    ("sweep", dict(small=1, replicates=0), ValueError, ["replicates=0", "1 or more"]),
    ("sweep", dict(small=1, cycles=2**63), ValueError, ["cycles=9223372036854775808: 9223372036854775808 is not"]),
    ("sweep", dict(small=1, every=1.5), ValueError, ["every=1.5: not a whole number; allowed: 1 or more"]),
    ("sweep", dict(small=1, jobs=0), ValueError, ["jobs=0", "1 to 1024"]),
    ("sweep", dict(small=1, summary=1), TypeError, ["summary=1", "True or False"]),
    ("sweep", dict(small=1, strict=[False, None]), TypeError, ["strict=None: not a switch"]),
    ("sweep", dict(small=1, strict=[]), ValueError, ["strict=[]: no values"]),
    ("sweep", dict(small=1, until_stable=0), ValueError, ["until_stable=0", "1 or more"]),
    ("sweep", dict(small=1, viable_above=50), ValueError,
     ["viable_above=50: it sets a measure, and no row has the measures; allowed: viable_above with summary=True or "
      "measures=True"]),
    ("sweep", dict(small=1, summary=True, viable_above=10000), ValueError,
     ["viable_above=10000: 10000 is not allowed; allowed: 0 to 9999"]),
    ("sweep", dict(small=1, measures=True, viable_above=-1), ValueError, ["viable_above=-1: -1 is not allowed"]),
    ("sweep", dict(design=[[1, 2]]), TypeError, ["design=list", "DataFrame"]),
    ("sweep", dict(design=pd.DataFrame({"larg": [1]})), ValueError,
     ["design column 1: \"larg\" is not a column; allowed: large, small, ratio", "seed"]),
    ("sweep", dict(design=pd.DataFrame({"large": [1, 4]})), ValueError,
     ["design row 1, column large: \"4\": 4 is not allowed; allowed: 0 to 3"]),
    ("sweep", dict(design=pd.DataFrame({"large": [1.5]})), ValueError,
     ["design row 0, column large: \"1.5\": not a whole number"]),
    ("sweep", dict(design=pd.DataFrame({"large": [True]})), ValueError,
     ["design row 0, column large: \"TRUE\": not a whole number"]),
    ("sweep", dict(design=pd.DataFrame({"large": [1], "strict": [2]})), ValueError,
     ["design row 0, column strict: \"2\": 2 is not allowed; allowed: 0 or 1 (or FALSE and TRUE)"]),
    ("sweep", dict(design=pd.DataFrame({"large": [1], "seed": [-1]})), ValueError,
     ["column seed: \"-1\": -1 is not allowed; allowed: 0 to 4294967295"]),
    ("sweep", dict(design=pd.DataFrame({"large": [1, 0]})), ValueError, ["design row 1: large and small are both 0"]),
    ("sweep", dict(design=pd.DataFrame({"large": [1]}), large=2), ValueError, ["large=2", "design sets it"]),
    ("sweep", dict(design=pd.DataFrame({"large": [1]}), small=[1, 2]), ValueError, ["small=[1, 2]", "one value"]),
    ("sweep", dict(design=pd.DataFrame({"large": []}, dtype=int)), ValueError, ["no points", "one row per point"]),
    ("sweep", dict(small=1, jobs=2, client=object()), ValueError, ["jobs=2", "jobs=None"]),
    ("sweep", dict(small=1, cycle=5), TypeError, ["'cycle'", "cycles"]),
    ("sweep", dict(small=[1, 2, 3], runs=[0, 3]), ValueError,
     ["runs=3: 3 is not allowed; allowed: 0 to 2 in increasing order, each once"]),
    ("sweep", dict(small=[1, 2, 3], runs=[2, 1]), ValueError,
     ["runs=[2, 1]: 1 does not come after 2; allowed: 0 to 2"]),
    ("sweep", dict(small=[1, 2, 3], runs=[1, 1]), ValueError, ["runs=[1, 1]: 1 does not come after 1"]),
    ("sweep", dict(small=[1, 2, 3], runs=[]), ValueError, ["runs=[]: no values"]),
    ("sweep", dict(small=[1, 2, 3], runs="1"), TypeError, ["runs='1': not a whole number"]),
    ("sweep", dict(small=1, progress=1), TypeError, ["progress=1: not a switch"]),
    ("Market.run", dict(cycles=5, progress="yes"), TypeError, ["progress='yes': not a switch; allowed: True or False"]),
]


@pytest.mark.parametrize(
    "function, arguments, error, texts", CASES, ids=[f"{case[0]}-{n}" for n, case in enumerate(CASES)]
)
def test_refused_arguments(function, arguments, error, texts):
    call = steeplewood.Market(small=1, seed=1).run if function == "Market.run" else getattr(steeplewood, function)
    with pytest.raises(error) as raised:
        call(**arguments)
    for text in texts:
        assert text in str(raised.value)


def test_whole_floats_numpy_scalars_and_0_1_switches_are_taken_as_the_batch_program_takes_them():
    plain = steeplewood.Market(large=2, small=4, religious=70, strict=True, kindlewick=False, seed=5)
    written = steeplewood.Market(large=2.0, small=np.int8(4), religious=np.float64(70), strict=1,
                                 kindlewick=np.bool_(False), seed=5.0)
    assert repr(written) == repr(plain)
    written.none_attract = np.float32(6)
    written.strict = 0
    assert (written.none_attract, written.strict) == (6, False)
    request = dict(large=2, small=[1, 3], strict=[0, 1], cycles=2, seed=3, summary=True)
    same = dict(large=np.float64(2), small=np.array([1.0, 3.0]), strict=[False, True], cycles=2.0, seed=3,
                summary=True)
    pd.testing.assert_frame_equal(steeplewood.sweep(**same), steeplewood.sweep(**request))


def test_values_made_anew_as_they_are_read_are_each_kept():
    # A generator's floats and an array's scalars live only while read: each must be taken before the next comes.
    listed = steeplewood.sweep(large=2, small=[1, 3, 5], cycles=0, seed=1, summary=True, progress=False)
    for made in ((float(v) for v in [1, 3, 5]), np.array([1.0, 3.0, 5.0])):
        rows = steeplewood.sweep(large=2, small=made, cycles=0, seed=1, summary=True, progress=False)
        pd.testing.assert_frame_equal(rows, listed)


@pytest.mark.parametrize(
    "name, value, error, texts",
    [
        ("small_invest", 1, ValueError, ["small_invest=1: 1 is not allowed; allowed: 2 to 8"]),
        ("none_attract", 2.5, ValueError, ["none_attract=2.5: not a whole number; allowed: 0 to 8"]),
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
    with pytest.raises(ValueError, match=r"cycles=-1: -1 is not allowed; allowed: 0 to 1000000000000000 "
                                         r"\(the market is at cycle 0\)"):
        market.run(-1)
    with pytest.raises(ValueError, match="until_stable=0.*1 or more"):
        market.run(5, until_stable=0)
    assert market.cycle == 0


def test_a_path_must_be_a_file_name():
    with pytest.raises(TypeError, match="path=3: not a file name; allowed: a str, bytes or a path-like object"):
        steeplewood.Market.load(3)
