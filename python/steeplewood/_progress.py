"""The progress of a sweep or of a market's run, in the batch program's line: redrawn in a terminal, in place in a
Jupyter notebook, and where standard error is a file, a line of its own every few seconds."""

import sys

from . import _core


def _in_jupyter():
    """Whether this runs in a Jupyter kernel."""
    ipython = sys.modules.get("IPython")
    shell = ipython.get_ipython() if ipython is not None else None
    return type(shell).__name__ == "ZMQInteractiveShell"


def display(progress):
    """The display that `progress` asks for, or None: progress=None shows one only in a terminal or in Jupyter,
    True wherever standard error goes, False none."""
    if progress is not None and not isinstance(progress, bool):
        raise TypeError(f"progress={progress!r}: not a switch; allowed: True, False or None (in a terminal or Jupyter)")
    if progress is False:
        return None
    if _in_jupyter():
        return Display(_core.ProgressStyle.REPLACED, _Notebook())
    terminal = sys.stderr is not None and sys.stderr.isatty()
    if sys.stderr is None or not (progress or terminal):
        return None
    return Display(_core.ProgressStyle.REDRAWN if terminal else _core.ProgressStyle.LOGGED, _write_stderr)


class Display:
    """Shows the core's progress report: start() with the totals, update() with what is done, close() at the end."""

    def __init__(self, style, write):
        self._style = style
        self._write = write
        self._report = None
        self._done = (0, 0)

    def start(self, runs, cycles):
        """Starts the clock for `runs` runs (0 for a market's cycles) and `cycles` cycles in all."""
        self._report = _core.ProgressReport(runs, cycles, self._style)

    def update(self, runs, cycles):
        self._done = (runs, cycles)
        text = self._report.update(runs, cycles)
        if text is not None:
            self._write(text)

    def close(self):
        """Shows the last counts and ends the line; nothing when it never started."""
        if self._report is not None:
            self._write(self._report.finish(*self._done))


def _write_stderr(text):
    sys.stderr.write(text)
    sys.stderr.flush()


class _Notebook:
    """An output of the notebook's cell whose text each call replaces."""

    def __init__(self):
        self._handle = None

    def __call__(self, text):
        from IPython.display import Pretty
        from IPython.display import display as show

        if self._handle is None:
            self._handle = show(Pretty(text), display_id=True)
        else:
            self._handle.update(Pretty(text))
