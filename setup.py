"""Makes the package steeplewood installable, two ways.

From a checkout (`pip install .`): builds the package's compiled part,
steeplewood._core, and its type stubs with the project's own CMake build, as
the programs are built, into the package's folder of the build.

From the project that the build lays out for its wheel (python/wheel/make_wheel.py:
no CMakeLists.txt; the compiled part and the stubs already in the package, the
batch program in bin/): packs what is there, compiling nothing, with the
version that the compiled part gives, which carries the source revision."""

import importlib.util
import os
import re
import subprocess
import sys
from pathlib import Path

from setuptools import Distribution, Extension, setup
from setuptools.command.build_ext import build_ext
from distutils.command.build_scripts import build_scripts

SOURCE = Path(__file__).resolve().parent


def project_version():
    return re.search(r"project\(Steeplewood VERSION ([0-9.]+)", (SOURCE / "CMakeLists.txt").read_text()).group(1)


def built_version():
    (core,) = (SOURCE / "python" / "steeplewood").glob("_core.*")
    spec = importlib.util.spec_from_file_location("steeplewood._core", core)
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module.__version__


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
                "-DSTEEPLEWOOD_PYTHON=ON", "-DSTEEPLEWOOD_WHEEL=OFF", "-DSTEEPLEWOOD_WITH_QT=OFF",
                "-DSTEEPLEWOOD_TESTS=OFF", "-DSTEEPLEWOOD_BENCH=OFF",
            ],
            check=True,
        )
        subprocess.run(
            ["cmake", "--build", str(build), "--target", "steeplewood_package", "-j", str(os.cpu_count() or 1)],
            check=True,
        )


class BuiltDistribution(Distribution):
    """Compiled files without their sources: the wheel is tagged for this Python and platform."""

    def has_ext_modules(self):
        return True


class CopyPrograms(build_scripts):
    """Copies the batch program as it is: a program, not a script whose first line would name Python."""

    def copy_scripts(self):
        self.mkpath(self.build_dir)
        copied = [self.copy_file(program, self.build_dir)[0] for program in self.scripts]
        return copied, copied


if (SOURCE / "CMakeLists.txt").exists():
    setup(
        version=project_version(),
        ext_modules=[CMakeExtension("steeplewood._core")],
        cmdclass={"build_ext": CMakeBuild},
    )
else:
    setup(
        version=built_version(),
        distclass=BuiltDistribution,
        # The batch program as the wheel's script: pip puts it on the environment's PATH as it is, so that it
        # starts without Python and its exit status and signals are its own.
        scripts=["bin/steeplewood-batch"],
        cmdclass={"build_scripts": CopyPrograms},
        # The video module once more where the batch program looks for it, PREFIX/lib/steeplewood beside
        # PREFIX/bin, so that its MP4 and WebM movies work from the wheel as the package's do.
        data_files=[("lib/steeplewood", [str(module)]) for module in Path("python/steeplewood").glob("*-video.so")],
    )
