"""The wheel that the build has made, installed as users install it: pip, offline, puts it into a fresh virtual
environment that sees Debian's NumPy and pandas, compiling nothing; what it installs needs only the C and C++
runtimes, names the source revision in its version, and passes the package's tests, with the installed batch
program as their reference. STEEPLEWOOD_WHEELS names the wheel's folder (ctest sets it)."""

import os
import re
import subprocess
import sys
from pathlib import Path
from typing import NamedTuple

import pytest
from packaging.version import Version

PACKAGE_TESTS = Path(__file__).resolve().parents[1] / "tests"
# The C runtime (glibc's libraries) and the C++ runtime.
RUNTIMES = {
    "ld-linux-x86-64.so.2", "libc.so.6", "libm.so.6", "libpthread.so.0", "libdl.so.2", "librt.so.1", "libstdc++.so.6",
    "libgcc_s.so.1",
}
COMPILERS = ["cc", "c++", "gcc", "g++", "cmake", "make", "ninja"]


class Installation(NamedTuple):
    python: Path
    programs: Path  # the environment's bin/
    environment: dict  # for commands run in it: its bin/ first, then compilers that fail
    compilers_run: Path  # written by a compiler that was started


def run(command, installation, **variables):
    """Runs `command` in the installation, with these variables more, from a folder outside the checkout; its
    output, or its failure with it."""
    result = subprocess.run(command, env=dict(installation.environment, **variables),
                            cwd=installation.python.parents[2], capture_output=True, text=True)
    assert result.returncode == 0, f"{command} failed:\n{result.stdout}{result.stderr}"
    return result.stdout


@pytest.fixture(scope="module")
def installation(tmp_path_factory):
    folder = os.environ.get("STEEPLEWOOD_WHEELS")
    if not folder:
        pytest.skip("STEEPLEWOOD_WHEELS names no wheel folder (ctest sets it)")
    wheels = list(Path(folder).glob("steeplewood-*.whl"))
    assert len(wheels) == 1, f"{folder} should hold the one wheel that the build makes, not {wheels}"
    work = tmp_path_factory.mktemp("install")
    shims = work / "compilers"
    shims.mkdir()
    compilers_run = work / "compilers-run"
    for name in COMPILERS:
        (shims / name).write_text(f'#!/bin/sh\necho "{name} $*" >> {compilers_run}\nexit 1\n')
        (shims / name).chmod(0o755)
    subprocess.run([sys.executable, "-m", "venv", "--system-site-packages", work / "venv"], check=True)
    programs = work / "venv" / "bin"
    environment = {name: value for name, value in os.environ.items() if name not in ("PYTHONPATH", "STEEPLEWOOD_BATCH")}
    environment.update(PATH=f"{programs}:{shims}:{environment['PATH']}", CC=str(shims / "cc"), CXX=str(shims / "c++"))
    installed = Installation(programs / "python", programs, environment, compilers_run)
    run([installed.python, "-m", "pip", "install", "--no-index", "--no-deps", wheels[0]], installed)
    return installed


def test_pip_compiles_nothing(installation):
    assert not installation.compilers_run.exists(), installation.compilers_run.read_text()


def test_the_package_and_the_program_are_installed_whole_needing_only_the_runtimes(installation):
    core = Path(run([installation.python, "-c", "import steeplewood._core as c; print(c.__file__)"], installation)
                .strip())
    package = core.parent
    assert package.is_relative_to(installation.python.parents[1]) and package.name == "steeplewood"
    assert (package / "py.typed").exists()
    assert "def sweep(*, large: Values = 0" in (package / "__init__.pyi").read_text()
    assert (package / "steeplewood-video.so").exists(), "the video module the package loads for MP4 and WebM"
    for binary in (core, installation.programs / "steeplewood-batch"):
        dynamic = run(["readelf", "-d", binary], installation)
        needed = set(re.findall(r"\(NEEDED\)\s+Shared library: \[(.+)\]", dynamic))
        assert needed and needed <= RUNTIMES, f"{binary.name} needs {sorted(needed - RUNTIMES)}"
        assert "RPATH" not in dynamic and "RUNPATH" not in dynamic, f"{binary.name} looks for libraries in the build"


def test_the_version_names_the_source_revision_as_the_program_does(installation):
    program = run(["steeplewood-batch", "--version"], installation)
    described = re.fullmatch(r"steeplewood-batch (\S+) \(source revision (\S+)\)\n", program)
    assert described, program
    version, revision = described.groups()
    package, metadata = run(
        [installation.python, "-c", "import importlib.metadata as m, steeplewood as s; "
                                    "print(s.__version__, m.version('steeplewood'))"],
        installation,
    ).split()
    assert package == metadata == str(Version(package)), "the version must be the same, valid, normalised"
    commit = revision.removesuffix("-dirty").rsplit("-g", 1)[-1]
    assert package.startswith(f"{version}+g{commit}"), f"{package} does not name {revision}"


def test_the_package_tests_pass_from_the_installation(installation):
    # The package is imported before the tests, from the environment, and the tests use it; the wheel's program
    # draws no pictures (no Qt).
    check_then_test = (
        "import sys, pytest, steeplewood\n"
        "assert steeplewood.__file__.startswith(sys.prefix), steeplewood.__file__\n"
        "sys.exit(pytest.main(sys.argv[1:]))\n"
    )
    run([installation.python, "-c", check_then_test, "-q", "-p", "no:cacheprovider", "-m", "not pictures",
         PACKAGE_TESTS], installation,
        STEEPLEWOOD_BATCH=str(installation.programs / "steeplewood-batch"))
