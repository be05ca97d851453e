"""pip installs the package from the checkout, offline, with Debian's setuptools: the compiled part private inside
the package with the video module it loads, the version, and the type stubs."""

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
        "import importlib.util, pathlib, sys, steeplewood\n"
        "package = pathlib.Path(steeplewood.__file__).parent\n"
        "assert package.is_relative_to(sys.prefix) and pathlib.Path(steeplewood._core.__file__).parent == package\n"
        "assert importlib.util.find_spec('_steeplewood') is None\n"
        "assert (package / 'py.typed').exists()\n"
        "assert 'def sweep(*, large: Values = 0' in (package / '__init__.pyi').read_text()\n"
        "frame = steeplewood.sweep(large=1, small=[1, 2], cycles=2, seed=1, summary=True)\n"
        "market = steeplewood.Market(small=1, seed=1)\n"
        "try:\n"
        "    market.movie('run.mp4')\n"
        "    assert pathlib.Path('run.mp4').read_bytes()[4:8] == b'ftyp'\n"
        "except steeplewood.MovieError as refusal:\n"
        "    assert 'this build has no FFmpeg libraries' in str(refusal), refusal\n"
        "print(steeplewood.__version__, len(frame))\n"
    )
    result = subprocess.run([python, "-c", check], check=True, env=environment, cwd=tmp_path, capture_output=True)
    version = (CHECKOUT / "CMakeLists.txt").read_text().split("project(Steeplewood VERSION ")[1].split()[0]
    assert result.stdout == f"{version} 2\n".encode()
