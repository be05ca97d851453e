"""One market, set up as the batch program sets up a run and run cycle by cycle."""

from __future__ import annotations

import os
from typing import Optional

import numpy as np
import pandas as pd

from . import _core, _progress, _provenance, _reporters, _signatures
from ._frame import frame
from ._types import Path, Reporters, Whole


def _file_name(path):
    """A path as the core takes it: its bytes, so that a name in any encoding reaches the file."""
    try:
        name = os.fsencode(path)
    except TypeError:
        raise TypeError(f"path={path!r}: not a file name; allowed: a str, bytes or a path-like object") from None
    if b"\0" in name:
        raise ValueError(f"path={path!r}: a file name holds no NUL character; allowed: a name without one")
    return name


class Market:
    """A landscape of 10,000 people set up from the parameters, the options and a seed.

    Keyword arguments are the batch program's options with '_' for '-'; an
    argument left out takes the core's default, and no seed means the clock's
    (`seed` tells which). The bars (attractiveness, investment, plausibility)
    and the options can be changed between cycles, as in the window.
    generator="pcg32" draws from PCG32 instead of the default "lcg32".
    Market.load() continues a state that save() or the batch program wrote.
    """

    __slots__ = ("_market", "_reports", "_origin")

    def __init__(self, **settings):
        """Sets the landscape up, as the landscape dialog's OK does with that seed."""
        self._market = _core.Market(settings)
        self._reports = None
        self._origin = _provenance.text(_provenance.call("Market", settings, self.seed))

    @classmethod
    def _of(cls, core_market: _core.Market, origin: Optional[str] = None) -> Market:
        """A Market around a core market, made by the call `origin` (None for a reporter's copy)."""
        market = cls.__new__(cls)
        market._market = core_market
        market._reports = None
        market._origin = origin
        return market

    @classmethod
    def load(cls, path: Path) -> Market:
        """The market a state file holds, at its cycle; the history starts there.

        A file that cannot be read or is not a whole, consistent state raises
        StateFileError (a ValueError) naming the file and the line.
        """
        return cls._of(_core.Market.load(_file_name(path)), f"steeplewood.Market.load({os.fsdecode(path)!r})")

    def save(self, path: Path) -> None:
        """Writes the market's state, which load() and the batch program's --start continue, whole or not at all."""
        self._market.save(_file_name(path))

    def movie(self, path: Path, every: Whole = 1) -> None:
        """Writes a movie of history(): the map of its first cycle, of every `every`-th and of its last, each titled
        with its cycle over the counts, as the batch program's --movie does. The ending chooses the format: .gif,
        and .mp4 or .webm where the package was built with FFmpeg's libraries, which are loaded for the first of them
        (where they are missing, MovieError says what to install).

        The run is made again from its seed, so nothing is kept while it runs; when it cannot be (not_repeatable
        says why), MovieError (a ValueError) is raised, as for an unknown ending. The file is written whole or not
        at all; Ctrl-C stops it."""
        self._market.movie(_file_name(path), every)

    def run(self, cycles: Whole = 1, until_stable: Optional[Whole] = None, tolerance: Optional[Whole] = None,
            reporters: Optional[Reporters] = None, report_every: int = 1, progress: bool = False) -> None:
        """Runs `cycles` cycles, or fewer with until_stable=K: it stops once at
        most `tolerance` people (default 0) changed in each of K cycles in a row.
        Ctrl-C stops after a whole cycle.

        reporters={"name": function} calls each function with a copy of the
        market now and after every cycle whose number is a multiple of
        report_every; history() gets a column per name with the results.
        progress=True shows the cycles done, the rate and the time left as
        sweep() does: redrawn in a terminal, in place in Jupyter, and where
        standard error is a file, a line every few seconds."""
        if not isinstance(progress, bool):
            raise TypeError(f"progress={progress!r}: not a switch; allowed: True or False")
        reporters = _reporters.check(reporters, report_every, self._market.history_column_names())
        if reporters:
            if self._reports is None or list(self._reports.reporters) != list(reporters):
                self._reports = _reporters.Reports(reporters, Market._of)
            if self.cycle % report_every == 0:
                self._reports(0, self._market.copy())
        display = _progress.display(True) if progress else None
        try:
            self._market.run(cycles, until_stable, tolerance, self._reports if reporters else None, report_every,
                             display)
        finally:
            if display is not None:
                display.close()

    def reset(self) -> None:
        """The starting landscape again, cycle 0; the history starts anew and the generator runs on."""
        self._market.reset()
        self._reports = None

    def history(self, measures: bool = False, viable_above: Optional[Whole] = None) -> pd.DataFrame:
        """Every cycle since the set-up, the load or the last reset, in the batch program's per-cycle CSV columns.

        Whole numbers come in the narrowest integer type that holds every
        value their column can take (int8, int16, int32, uint32 for the seed).
        measures=True adds the summary's measures to every row, as the batch
        program's --measures, a church counting as viable with more than
        viable_above members (default 100); the reporters of run() add their
        columns. batch_command repeats it, or not_repeatable says why not
        (after a reset, a load or a change of the rules). Its attrs say where
        it came from: the call that made the market, the version, the
        generator, the seed and batch_command."""
        if not isinstance(measures, bool):
            raise TypeError(f"measures={measures!r}: not a switch; allowed: True or False")
        rows = frame(self._market.history_columns(measures, viable_above))
        if self._reports:
            rows = self._reports.join(rows, "cycle")
        rows.attrs.update(_provenance.attrs(self._origin, self.generator, self.seed, batch_command=self.batch_command))
        return rows

    @property
    def not_repeatable(self) -> Optional[str]:
        """None when batch_command repeats history() row for row; otherwise why it cannot."""
        return self._market.not_repeatable

    @property
    def batch_command(self) -> Optional[str]:
        """The steeplewood-batch command line that repeats history(), or None."""
        return self._market.batch_command

    @property
    def seed(self) -> int:
        """The seed the landscape was drawn from."""
        return self._market.seed

    @property
    def generator(self) -> str:
        """The random generator's name: 'lcg32' (the default, the desktop program's) or 'pcg32'."""
        return self._market.generator

    @property
    def cycle(self) -> int:
        """Cycles run since the set-up or the last reset (a loaded market goes on from its saved cycle)."""
        return self._market.cycle

    @property
    def census(self) -> np.ndarray:
        """Members of no religion and of churches 1 to 11."""
        return self._market.census

    @property
    def landscape(self) -> np.ndarray:
        """Affiliations 0 to 11 by [row, column]: a copy."""
        return self._market.landscape

    @property
    def size_classes(self) -> tuple[str, ...]:
        """Size class of no religion and of each church in use: 'n', 'l', 'm', 'k' or 's'."""
        return self._market.size_classes

    def __repr__(self):
        settings = ", ".join(f"{name}={getattr(self, name)!r}" for name, _, _ in _signatures.market_arguments()
                             if name != "seed")
        return f"Market({settings}, seed={self.seed}) at cycle {self.cycle}"


Market.__init__.__signature__ = _signatures.signature(_signatures.market_arguments(), method=True, returns="None")


def _setting(name, words, kind, new_kind):
    """The property of a parameter or an option; the core refuses a change that it does not allow."""

    def value(self):
        return self._market.get(name)

    def change(self, new_value):
        self._market.set(name, new_value)

    value.__annotations__ = {"return": kind}
    change.__annotations__ = {"new_value": new_kind, "return": "None"}
    return property(value, change, doc=words)


for _name, _definition in _core.PARAMETERS.items():
    _words = "fixed by the set-up" if not _definition["bar"] else _definition["allowed"]
    setattr(Market, _name, _setting(_name, f"{_definition['words'].capitalize()}: {_words}.", "int", "Whole"))
for _name in _core.OPTIONS:
    setattr(Market, _name, _setting(_name, f"Whether the {_name} option is on.", "bool", "Switch"))
