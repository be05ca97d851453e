"""Packs the wheel from what the build has made: lays the project out in a
fresh folder as setup.py expects it (the package's files in python/steeplewood/,
the batch program in bin/, and no CMakeLists.txt, so that nothing is compiled)
and builds the wheel there with Debian's python3-build, offline, into FOLDER
in place of the wheels of earlier builds.

Usage: make_wheel.py --folder FOLDER --project FILE... --package FILE... --program FILE
"""

import argparse
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path


def lay_out(project, arguments):
    package = project / "python" / "steeplewood"
    programs = project / "bin"
    package.mkdir(parents=True)
    programs.mkdir()
    for file in arguments.project:
        shutil.copy2(file, project)
    for file in arguments.package:
        shutil.copy2(file, package)
    shutil.copy2(arguments.program, programs)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--folder", type=Path, required=True, help="where the wheel goes")
    parser.add_argument("--project", type=Path, nargs="+", required=True, help="pyproject.toml, setup.py, README.md")
    parser.add_argument("--package", type=Path, nargs="+", required=True, help="the package's files, built or not")
    parser.add_argument("--program", type=Path, required=True, help="the batch program")
    arguments = parser.parse_args()
    arguments.folder.mkdir(parents=True, exist_ok=True)
    for earlier in arguments.folder.glob("steeplewood-*.whl"):
        earlier.unlink()
    with tempfile.TemporaryDirectory(prefix="steeplewood-wheel-") as folder:
        project = Path(folder) / "steeplewood"
        lay_out(project, arguments)
        result = subprocess.run(
            [sys.executable, "-m", "build", "--wheel", "--no-isolation", "--outdir", arguments.folder, project],
            capture_output=True, text=True,
        )
    if result.returncode != 0:
        sys.exit(f"make_wheel.py: the wheel could not be built:\n{result.stdout}{result.stderr}")
    print(result.stdout.strip().splitlines()[-1])


if __name__ == "__main__":
    main()
