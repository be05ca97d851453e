"""Type-checks the Python examples of the README and of the documents, as
run_readme_blocks.py finds them, with mypy (Debian's) against the type stubs
of the package that PYTHONPATH names: every block on its own, as a reader may
copy just that block, so a block that leans on another's imports or names
fails here too; the blocks marked not to be run are checked as well, since
nothing runs. The stubs themselves are checked with them. mypy's messages
point at the Markdown file's lines.

Libraries that ship no types of their own in Debian (pandas, Matplotlib,
SciPy) are taken as untyped; the package must be found and typed.
Usage: check_block_types.py MARKDOWN_FILE...
"""

import os
import re
import subprocess
import sys
import tempfile
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from run_readme_blocks import blocks  # noqa: E402

UNTYPED_LIBRARIES = ("pandas", "matplotlib", "scipy")


def example_modules(paths, folder):
    """Writes each Python block as a module of its own, its code at its lines in the Markdown file; returns
    {module file: Markdown file}."""
    modules = {}
    for path in paths:
        found = blocks(Path(path).read_text(encoding="utf-8"), marked_too=True)
        for code, line in [(code, line) for language, code, line in found if language == "python"]:
            stem = re.sub(r"\W", "_", Path(path).stem)
            module = folder / f"example_{stem}_{line}.py"
            module.write_text("\n" * line + code, encoding="utf-8")
            modules[module] = path
    return modules


def main():
    if len(sys.argv) < 2:
        sys.exit("usage: check_block_types.py MARKDOWN_FILE...")
    import steeplewood

    package_folder = Path(steeplewood.__file__).resolve().parent
    if not (package_folder / "__init__.pyi").is_file():
        sys.exit(f"{package_folder}: the package has no type stubs (__init__.pyi)")
    with tempfile.TemporaryDirectory(prefix="block-types-") as name:
        folder = Path(name)
        modules = example_modules([os.path.abspath(path) for path in sys.argv[1:]], folder)
        if not modules:
            sys.exit(f"{' '.join(sys.argv[1:])}: found no Python blocks; the fences have changed")
        config = folder / "mypy.ini"
        untyped = ",".join(f"{library}.*" for library in UNTYPED_LIBRARIES)
        config.write_text(f"[mypy]\ncache_dir = {folder / 'cache'}\n\n"
                          f"[mypy-{untyped}]\nignore_missing_imports = True\n")
        # MYPYPATH makes the built package part of what is checked, its stubs included, rather than an
        # installed library whose errors mypy keeps quiet.
        environment = dict(os.environ, MYPYPATH=str(package_folder.parent))
        result = subprocess.run([sys.executable, "-m", "mypy", "--config-file", str(config), "--no-error-summary",
                                 str(package_folder / "__init__.pyi"), *map(str, modules)],
                                env=environment, cwd=folder, capture_output=True, text=True)
        output = result.stdout + result.stderr
        for module, path in modules.items():
            output = output.replace(str(module), path).replace(module.name, path)
    print(output, end="")
    print(f"{len(modules)} blocks checked: {'passed' if result.returncode == 0 else 'failed'}")
    sys.exit(result.returncode)


if __name__ == "__main__":
    main()
