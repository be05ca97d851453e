"""pip installs the package from the checkout, offline, with Debian's setuptools."""

import os
import subprocess
import sys
from pathlib import Path

CHECKOUT = Path(__file__).resolve().parents[2]


def test_pip_install_from_the_checkout(tmp_path):
    environment = {name: value for name, value in os.environ.items() if name != "PYTHONPATH"}
    subprocess.run([sys.executable, "-m", "venv", "--system-site-packages", tmp_path / "venv"], check=True)
    python = tmp_path / "venv" / "bin" / "python"
    subprocess.run(
        [python, "-m", "pip", "install", "--quiet", "--no-index", "--no-build-isolation", CHECKOUT],
        check=True, env=environment, cwd=tmp_path,
    )
    check = (
        "import steeplewood, sys\n"
        "assert steeplewood.__file__.startswith(sys.prefix)\n"
        "print(len(steeplewood.sweep(large=1, small=[1, 2], cycles=2, seed=1, summary=True)))\n"
    )
    result = subprocess.run([python, "-c", check], check=True, env=environment, cwd=tmp_path, capture_output=True)
    assert result.stdout == b"2\n"
