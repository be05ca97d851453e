"""The progress bar of a sweep: tqdm's, in a terminal or a Jupyter notebook, when tqdm is installed."""

import sys


def _in_jupyter():
    """Whether this runs in a Jupyter kernel."""
    ipython = sys.modules.get("IPython")
    shell = ipython.get_ipython() if ipython is not None else None
    return type(shell).__name__ == "ZMQInteractiveShell"


def bar(progress, runs):
    """A bar counting `runs` runs, or None: progress=None shows one only in a terminal or in Jupyter."""
    if progress is not None and not isinstance(progress, bool):
        raise TypeError(f"progress={progress!r}: not a switch; allowed: True, False or None (in a terminal or Jupyter)")
    if progress is None:
        progress = sys.stderr is not None and sys.stderr.isatty() or _in_jupyter()
    if not progress or runs == 0:
        return None
    try:
        from tqdm import std
    except ImportError:
        return None  # quiet without tqdm
    if _in_jupyter():
        try:
            from tqdm.notebook import tqdm as notebook_bar
            return notebook_bar(total=runs, unit="run", desc="sweep")
        except ImportError:
            pass  # no widgets: the text bar on the notebook's stderr
    return std.tqdm(total=runs, unit="run", desc="sweep", file=sys.stderr)
