"""One market from Python: the batch program's landscape and counts, the bars
and options between cycles, reset, and the history's columns."""

import io
import subprocess
import sys
import threading

import numpy as np
import pandas as pd
import pytest

import steeplewood

SETTINGS = dict(large=2, small=4, ratio=5, religious=70, large_attract=4, plausibility=2, variability=True, strict=True)


def test_history_equals_the_batch_programs_cycles(batch_csv, same_rows):
    market = steeplewood.Market(**SETTINGS, kindlewick=True, seed=77)
    market.run(12)
    market.run(0)
    expected = batch_csv(**SETTINGS, kindlewick=True, seed=77, cycles=12)
    same_rows(market.history(), expected)
    assert market.cycle == 12
    np.testing.assert_array_equal(market.census, expected.iloc[-1]["none":"church11"].to_numpy())
    assert market.census.sum() == 10000


def test_until_stable_stops_where_the_batch_program_stops(batch_csv, same_rows):
    market = steeplewood.Market(large=1, small=1, seed=2)
    market.run(500, until_stable=2)
    history = market.history()
    same_rows(history, batch_csv(large=1, small=1, seed=2, cycles=500, until_stable=2))
    assert 2 < market.cycle < 500 and history["changed"].tail(2).tolist() == [0, 0]
    market.run(3, until_stable=1)  # still: one cycle shows it
    assert market.cycle == len(history)


def test_history_measures_are_the_batch_programs_and_the_tolerance_stops_as_it_does(batch_csv, same_rows):
    market = steeplewood.Market(large=2, small=4, seed=1)
    market.run(400, until_stable=3, tolerance=90)
    expected = batch_csv(large=2, small=4, seed=1, cycles=400, until_stable=3, tolerance=90, measures=True)
    same_rows(market.history(measures=True), expected)
    assert 3 < market.cycle < 400 and (market.history()["changed"].tail(3) <= 90).all()


@pytest.mark.parametrize("generator", ["lcg32", "pcg32"])
def test_history_columns_come_in_the_narrowest_types_that_hold_their_values(generator):
    market = steeplewood.Market(large=2, small=4, seed=3, generator=generator)
    market.run(200)
    kinds = dict(run="int8", seed="uint32", cycle="int16", changed="int16", religious_pct="float64",
                 churches_alive="int8", churches_viable="int8", large_viable="int8", small_viable="int8",
                 hhi="float64", largest_share="float64", similarity="float64")
    if generator != "lcg32":
        kinds["generator"] = "object"  # the generator's name as a string, beside the narrow whole numbers
    kinds.update({name: "int8" for name in [*steeplewood.PARAMETERS, *steeplewood.OPTIONS]})
    kinds.update({name: "int16" for name in ["none", *(f"church{k}" for k in range(1, 12))]})
    assert market.history(measures=True).dtypes.astype(str).to_dict() == kinds


def test_viable_churches_have_more_members_than_the_threshold():
    # 1 large church of 1,000 members and 8 small ones of 250 at the start; spontaneous conversion moves them.
    market = steeplewood.Market(large=1, small=8, religious=30, kindlewick=True, seed=6)
    market.run(30)
    pd.testing.assert_frame_equal(market.history(measures=True), market.history(measures=True, viable_above=100))
    for above in (0, 249, 250, 1000):
        rows = market.history(measures=True, viable_above=above)
        counts = rows.loc[:, "church1":"church9"].to_numpy()
        assert rows["large_viable"].tolist() == (counts[:, :1] > above).sum(axis=1).tolist()
        assert rows["small_viable"].tolist() == (counts[:, 1:] > above).sum(axis=1).tolist()
        assert (rows["churches_viable"] == rows["large_viable"] + rows["small_viable"]).all()
    assert market.history(measures=True, viable_above=249).loc[0, "small_viable"] == 8
    assert market.history(measures=True, viable_above=250).loc[0, "small_viable"] == 0
    rows = market.history(measures=True, viable_above=0)
    assert rows["churches_viable"].tolist() == rows["churches_alive"].tolist()
    with pytest.raises(ValueError, match="viable_above=5: it sets a measure, and no row has the measures; allowed: "
                                         "viable_above with measures=True"):
        market.history(viable_above=5)
    with pytest.raises(ValueError, match="viable_above=10000: 10000 is not allowed; allowed: 0 to 9999"):
        market.history(measures=True, viable_above=10000)


def test_landscape_is_the_batch_programs_map_and_a_copy(batch_program, tmp_path):
    path = tmp_path / "map.txt"
    subprocess.run([batch_program, "--quiet", "--large", "1", "--small", "3", "--seed", "5",
                    "--cycles", "3", "--landscape", str(path), "--out", "/dev/null"], check=True)
    codes = "wbgryalfmptn"
    expected = np.array([[codes.index(code) for code in line] for line in path.read_text().splitlines()])
    market = steeplewood.Market(large=1, small=3, seed=5)
    market.run(3)
    landscape = market.landscape
    np.testing.assert_array_equal(landscape, expected)
    np.testing.assert_array_equal(np.bincount(landscape.ravel(), minlength=12), market.census)
    landscape[:] = 0
    np.testing.assert_array_equal(market.landscape, expected)


def test_bars_and_options_act_from_the_next_cycle():
    changed = steeplewood.Market(**SETTINGS, seed=3)
    unchanged = steeplewood.Market(**SETTINGS, seed=3)
    for market in (changed, unchanged):
        market.run(2)
    changed.none_attract = 8
    changed.strict = False
    changed.run(1)
    unchanged.run(1)
    assert (changed.none_attract, changed.strict) == (8, False)
    assert not np.array_equal(changed.census, unchanged.census)
    history = changed.history()
    assert history["none_attract"].tolist() == [1, 1, 1, 8]
    assert history["strict"].tolist() == [1, 1, 1, 0]
    assert changed.batch_command is None and "changed after the set-up (from cycle 3 on)" in changed.not_repeatable


def test_reset_brings_back_the_start_and_a_new_history():
    market = steeplewood.Market(**SETTINGS, seed=9)
    start, start_census, start_classes = market.landscape, market.census, market.size_classes
    market.run(5)
    assert market.size_classes != start_classes or not np.array_equal(market.census, start_census)
    market.reset()
    assert market.cycle == 0
    np.testing.assert_array_equal(market.landscape, start)
    np.testing.assert_array_equal(market.census, start_census)
    assert market.size_classes == start_classes == ("n", "l", "l", "s", "s", "s", "s")
    assert market.history()["cycle"].tolist() == [0]


def test_history_says_whether_the_batch_program_repeats_it_from_its_seed(batch_program, batch_csv, same_rows,
                                                                         tmp_path):
    market = steeplewood.Market(large=1, small=3, kindlewick=True, seed=42)
    market.run(4)
    assert market.not_repeatable is None
    command = market.batch_command.split()
    assert command[0] == "steeplewood-batch" and command[-4:] == ["--cycles", "4", "--seed", "42"]
    repeated = subprocess.run([batch_program] + command[1:], capture_output=True, check=True).stdout
    same_rows(market.history(), pd.read_csv(io.BytesIO(repeated)))

    # After a reset the generator runs on: the rows go on from where it stood, as the batch program goes on from a
    # state saved there, and seed 42 no longer repeats them.
    market.reset()
    market.save(tmp_path / "reset.state")
    market.run(5)
    assert market.batch_command is None
    assert market.not_repeatable.startswith("This history starts at a reset.")
    history = market.history()
    same_rows(history, batch_csv(start=tmp_path / "reset.state", cycles=5))
    assert 42 not in history["seed"].tolist()


def test_without_a_seed_the_clock_chooses_and_seed_tells_it(batch_csv, same_rows):
    market = steeplewood.Market(large=1, small=1)
    expected = batch_csv(large=1, small=1, seed=market.seed, cycles=0)
    same_rows(market.history(), expected)


def test_another_thread_is_refused_while_a_run_holds_the_market():
    market = steeplewood.Market(large=3, small=8, kindlewick=True, seed=2)
    running = threading.Thread(target=market.run, args=(1000,))
    running.start()
    refusals = 0
    while running.is_alive():
        try:
            market.history()
            market.large_attract = 4
        except RuntimeError as error:
            assert "running in another thread" in str(error)
            refusals += 1
    running.join()
    assert refusals > 0
    assert market.cycle == 1000 and len(market.history()) == 1001


@pytest.mark.pictures
def test_colours_are_the_ones_the_programs_draw(batch_program, tmp_path):
    import matplotlib.pyplot as plt

    market = steeplewood.Market(large=3, small=8, ratio=9, seed=4)
    market.run(3)
    subprocess.run([batch_program, "--large", "3", "--small", "8", "--ratio", "9", "--seed", "4", "--cycles", "3",
                    "--quiet", "--out", "/dev/null", "--map", str(tmp_path / "map.png")], check=True)
    cell_centres = plt.imread(tmp_path / "map.png")[3::6, 3::6, :3]  # 6 pixels a person
    hex_colours = np.array([[int(colour[i:i + 2], 16) / 255 for i in (1, 3, 5)] for colour in steeplewood.COLOURS])
    assert len(steeplewood.COLOURS) == 12 and len(np.unique(market.landscape)) == 12
    np.testing.assert_allclose(cell_centres, hex_colours[market.landscape], atol=1 / 512)


def test_movie_is_the_batch_programs_and_shows_the_landscapes(batch_program, tmp_path):
    from PIL import Image

    market = steeplewood.Market(large=1, small=3, seed=5, kindlewick=True)
    landscapes = [market.landscape]
    for _ in range(3):
        market.run(2)
        landscapes.append(market.landscape)
    market.movie(tmp_path / "python.gif", every=2)
    subprocess.run([batch_program, "--quiet", "--large", "1", "--small", "3", "--seed", "5", "--kindlewick",
                    "--cycles", "6", "--every", "2", "--movie", str(tmp_path / "batch.gif"), "--out", "/dev/null"],
                   check=True)
    assert (tmp_path / "python.gif").read_bytes() == (tmp_path / "batch.gif").read_bytes()

    with Image.open(tmp_path / "python.gif") as movie:
        assert movie.n_frames == len(landscapes)
        # The palette's first colours are the affiliations' (the batch program's tests check them).
        colours = np.array(movie.getpalette()[:36], dtype=np.uint8).reshape(12, 3)
        for index, landscape in enumerate(landscapes):
            movie.seek(index)
            pixels = np.asarray(movie.convert("RGB"))
            centres = pixels[28 + 3::6, 3::6][:100, :100]
            expected = colours[landscape]
            np.testing.assert_array_equal(centres, expected)


@pytest.mark.parametrize("ending", [".mp4", ".webm"])
def test_video_is_the_batch_programs(batch_program, tmp_path, ending):
    market = steeplewood.Market(large=2, small=4, seed=42)
    market.run(30)
    try:
        market.movie(tmp_path / f"python{ending}", every=3)
    except steeplewood.MovieError as refusal:
        if "not available" not in str(refusal):
            raise
        pytest.skip(str(refusal))
    subprocess.run([batch_program, "--quiet", "--large", "2", "--small", "4", "--seed", "42", "--cycles", "30",
                    "--every", "3", "--movie", str(tmp_path / f"batch{ending}"), "--out", "/dev/null"], check=True)
    assert (tmp_path / f"python{ending}").read_bytes() == (tmp_path / f"batch{ending}").read_bytes()


def test_movie_refused_with_the_reason_and_nothing_written(tmp_path):
    market = steeplewood.Market(large=1, small=1, seed=3)
    market.run(2)
    refusal = r"\"[^\"]*run\.avi\": unknown movie format; allowed: a file name ending in \.gif"
    with pytest.raises(steeplewood.MovieError, match=refusal):
        market.movie(tmp_path / "run.avi")
    with pytest.raises(ValueError, match="every=0"):
        market.movie(tmp_path / "run.gif", every=0)
    market.reset()
    with pytest.raises(steeplewood.MovieError, match="cannot be run again from its seed: This history starts at a "
                                                     "reset"):
        market.movie(tmp_path / "run.gif")
    assert list(tmp_path.iterdir()) == []


def test_ffmpeg_is_loaded_for_the_first_video_alone(tmp_path):
    """Importing the package maps none of FFmpeg's libraries: the video module that links them is loaded when the first
    MP4 or WebM movie is asked for."""
    script = (
        "import sys, steeplewood\n"
        "def ffmpeg():\n"
        "    return sorted({line.split()[-1].rsplit('/', 1)[-1].split('.')[0] for line in open('/proc/self/maps')\n"
        "                   if any(name in line for name in ('/libavcodec', '/libavformat', '/libswscale'))})\n"
        "print(ffmpeg())\n"
        "market = steeplewood.Market(small=1, seed=1)\n"
        "market.run(2)\n"
        "try:\n"
        "    market.movie(sys.argv[1])\n"
        "except steeplewood.MovieError as refusal:\n"
        "    print(refusal)\n"
        "print(ffmpeg())\n"
    )
    result = subprocess.run([sys.executable, "-c", script, tmp_path / "run.mp4"], capture_output=True, text=True,
                            check=True)
    lines = result.stdout.splitlines()
    assert lines[0] == "[]"
    if "this build has no FFmpeg libraries" in lines[1]:
        pytest.skip(lines[1])
    assert lines[1:] == ["['libavcodec', 'libavformat', 'libswscale']"]
    assert (tmp_path / "run.mp4").read_bytes()[4:8] == b"ftyp"
