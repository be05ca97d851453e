"""Builds the package's compiled part, steeplewood._core, and its type stubs
with the project's own CMake build, as the programs are built, into the
package's folder of the build."""

import os
import re
import subprocess
import sys
from pathlib import Path

from setuptools import Extension, setup
from setuptools.command.build_ext import build_ext

SOURCE = Path(__file__).resolve().parent


def project_version():
    return re.search(r"project\(Steeplewood VERSION ([0-9.]+)", (SOURCE / "CMakeLists.txt").read_text()).group(1)


class CMakeExtension(Extension):
    def __init__(self, name):
        super().__init__(name, sources=[])


class CMakeBuild(build_ext):
    def build_extension(self, extension):
        package = Path(self.get_ext_fullpath(extension.name)).resolve().parent
        build = Path(self.build_temp).resolve() / "cmake"
        subprocess.run(
            [
                "cmake", "-S", str(SOURCE), "-B", str(build), "-DCMAKE_BUILD_TYPE=Release",
                f"-DPython_EXECUTABLE={sys.executable}", f"-DSTEEPLEWOOD_PACKAGE_FOLDER={package}",
                "-DSTEEPLEWOOD_PYTHON=ON", "-DSTEEPLEWOOD_WITH_QT=OFF", "-DSTEEPLEWOOD_TESTS=OFF",
                "-DSTEEPLEWOOD_BENCH=OFF",
            ],
            check=True,
        )
        subprocess.run(
            ["cmake", "--build", str(build), "--target", "steeplewood_package", "-j", str(os.cpu_count() or 1)],
            check=True,
        )


setup(
    version=project_version(),
    ext_modules=[CMakeExtension("steeplewood._core")],
    cmdclass={"build_ext": CMakeBuild},
)
