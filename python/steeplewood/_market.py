"""One market, set up as the batch program sets up a run and run cycle by cycle."""

import inspect
import io

import pandas as pd

import _steeplewood

from . import _arguments


class Market(_steeplewood.Market):
    """A landscape of 10,000 people set up from the parameters, the options and a seed.

    Keyword arguments are the batch program's options with '_' for '-'; an
    argument left out takes the core's default, and no seed means the clock's
    (`seed` tells which). The bars (attractiveness, investment, plausibility)
    and the options can be changed between cycles, as in the window.
    Market.load() continues a state that save() or the batch program wrote.
    """

    def __init__(self, **settings):
        values, options, seed = _arguments.market_settings(settings)
        super().__init__(values, options, seed)

    @classmethod
    def load(cls, path):
        """The market a state file holds, at its cycle; the history starts there.

        A file that cannot be read or is not a whole, consistent state raises
        StateFileError (a ValueError) naming the file and the line.
        """
        market = cls.__new__(cls)
        _steeplewood.Market.__init__(market, _arguments.file_name(path))
        return market

    def save(self, path):
        """Writes the market's state, which load() and the batch program's --start continue, whole or not at all."""
        self._save(_arguments.file_name(path))

    def run(self, cycles=1, until_stable=None):
        """Runs `cycles` cycles, or fewer with until_stable=K: it stops once the
        landscape has not changed for K cycles in a row. Ctrl-C stops after a whole cycle."""
        # A plain count skips the full check: run() one cycle at a time stays close to the cycle's own cost.
        if type(cycles) is not int or not 0 <= cycles <= _arguments.MOST:
            cycles = _arguments.whole_number("cycles", cycles, 0)
        if until_stable is None:
            self._run(cycles)
        else:
            self._run(cycles, _arguments.whole_number("until_stable", until_stable, 1))

    def history(self):
        """Every cycle since the set-up, the load or the last reset, in the batch program's per-cycle CSV columns.

        batch_command repeats it, or not_repeatable says why not (after a reset, a load or a change of the rules)."""
        text = _steeplewood.csv_header(False).encode() + self._history_rows
        return pd.read_csv(io.BytesIO(text))

    def __repr__(self):
        settings = ", ".join(f"{name}={getattr(self, name)!r}" for name in _arguments.SETTINGS)
        return f"Market({settings}, seed={self.seed}) at cycle {self.cycle}"


Market.__init__.__signature__ = inspect.Signature(
    [inspect.Parameter("self", inspect.Parameter.POSITIONAL_ONLY)]
    + list(_arguments.keyword_signature(_arguments.setting_defaults() + [("seed", None)]).parameters.values())
)


def _parameter_property(index, name, definition):
    def value(market):
        return market._values[index]

    if not definition["bar"]:

        def refuse(market, new_value):
            raise AttributeError(
                f"{name} shapes the landscape and is fixed by the set-up; a new Market can have {name}={new_value!r}"
            )

        return property(value, refuse, doc=f"{definition['words'].capitalize()}: fixed by the set-up.")

    def set_value(market, new_value):
        market._set_bar(index, _arguments.parameter_value(name, new_value))

    return property(value, set_value, doc=f"{definition['words'].capitalize()}: {definition['allowed']}.")


def _option_property(index, name):
    def setting(market):
        return market._options[index]

    def switch(market, on):
        options = list(market._options)
        options[index] = _arguments.switch(name, on)
        market._set_options(options)

    return property(setting, switch, doc=f"Whether the {name} option is on.")


for _index, (_name, _definition) in enumerate(_arguments.PARAMETERS.items()):
    setattr(Market, _name, _parameter_property(_index, _name, _definition))
for _index, _name in enumerate(_steeplewood.OPTIONS):
    setattr(Market, _name, _option_property(_index, _name))
