"""Runs the examples of the README and of the documents in docs/ as a reader
would: in each file, every fenced block marked sh, python or r, in the file's
order, in one fresh temporary folder of its own, so that a block may use the
files that earlier blocks of the same file wrote. Each Python block runs in a
namespace of its own, as a reader may copy just that block, so it imports
what it uses; the R blocks run where the build made the R package
(STEEPLEWOOD_R_LIBRARY names its library), and are passed over elsewhere. A
file without examples is passed over.

Not run:
- a block right after a line `<!-- not run by the README test: REASON -->`
  (it installs, or starts servers, or needs other machines), with its reason;
- indented blocks, the desktop program's and the make commands (they start
  windows or install), except those whose every command is steeplewood-batch,
  which run as sh;
- blocks of other languages (html, json), which show a file, not a command.

The programs come from the PATH and the package from PYTHONPATH, as the
README's install steps would put them there.
Usage: run_readme_blocks.py MARKDOWN_FILE...
"""

import os
import re
import shutil
import subprocess
import sys
import tempfile

SKIP_MARKER = re.compile(r"<!-- not run by the README test: .+ -->")
RUN_LANGUAGES = ("sh", "python", "r")


def blocks(text, marked_too=False):
    """(language, code, line number) of every block to run, in order; with marked_too, also those marked not to
    be run (for checks that run nothing)."""
    lines = text.splitlines()
    found = []
    index = 0
    while index < len(lines):
        line = lines[index]
        skipped = not marked_too and index > 0 and SKIP_MARKER.fullmatch(lines[index - 1].strip()) is not None
        if line.startswith("```"):
            language = line[3:].strip()
            end = lines.index("```", index + 1)
            if language in RUN_LANGUAGES and not skipped:
                found.append((language, "\n".join(lines[index + 1:end]) + "\n", index + 1))
            index = end + 1
            continue
        if line.startswith("    ") and (index == 0 or not lines[index - 1].strip()):
            end = index
            while end < len(lines) and (lines[end].startswith("    ") or not lines[end].strip()):
                end += 1
            code = [each[4:] for each in lines[index:end] if each.strip()]
            if not skipped and code and all(command.startswith("steeplewood-batch ") for command in code):
                found.append(("sh", "\n".join(code) + "\n", index + 1))
            index = end
            continue
        index += 1
    return found


def run_file(path):
    """Runs the examples of one file in a fresh folder of its own; returns the languages found."""
    with open(path, encoding="utf-8") as file:
        found = blocks(file.read())
    if not found:
        print(f"{path}: no examples to run")
        return set()
    folder = tempfile.mkdtemp(prefix="readme-")
    os.chdir(folder)
    ran = 0
    try:
        for language, code, line in found:
            where = f"{path}:{line} ({language})"
            if language == "r" and "STEEPLEWOOD_R_LIBRARY" not in os.environ:
                print(f"{where}: skipped, no R package built here")
                continue
            print(f"{where}: running", flush=True)
            if language == "python":
                exec(compile("\n" * line + code, path, "exec"), {"__name__": "__main__"})
            else:
                command = ["sh", "-e", "-c", code] if language == "sh" else ["Rscript", "-e", code]
                environment = dict(os.environ)
                if language == "r":
                    environment["R_LIBS"] = os.environ["STEEPLEWOOD_R_LIBRARY"]
                result = subprocess.run(command, env=environment)
                if result.returncode != 0:
                    sys.exit(f"{where}: ended with status {result.returncode}")
            ran += 1
    finally:
        os.chdir("/")
        shutil.rmtree(folder)
    print(f"{path}: {ran} blocks ran")
    return {language for language, _, _ in found}


def main():
    if len(sys.argv) < 2:
        sys.exit("usage: run_readme_blocks.py MARKDOWN_FILE...")
    paths = [os.path.abspath(path) for path in sys.argv[1:]]  # before any file's run leaves this folder
    found = set()
    for path in paths:
        found |= run_file(path)
    # Examples that stop being found would pass unnoticed: there are always some of both.
    if not {"sh", "python"} <= found:
        sys.exit(f"{' '.join(sys.argv[1:])}: found no sh or no Python blocks; the fences have changed")


if __name__ == "__main__":
    main()
