#!/bin/sh
# Checks that every C++ file of the tree follows .clang-format, and names the
# files that do not; with --fix it formats them instead.
# Usage: scripts/check-format.sh [--fix]
set -eu
cd "$(dirname "$0")/.."

fix=false
case "${1:-}" in
    "") ;;
    --fix) fix=true ;;
    *) echo "usage: $0 [--fix]" >&2; exit 2 ;;
esac
command -v clang-format >/dev/null || {
    echo "check-format: clang-format is missing (scripts/install-deps.sh format installs it)" >&2
    exit 1
}

# The source folders that exist, without any build folder inside one.
folders=""
for folder in model records sweep session batch pictures ui app web tests bench python r; do
    if [ -d "$folder" ]; then folders="$folders $folder"; fi
done
files=$(find $folders -name 'build*' -prune -o -type f \( -name '*.cpp' -o -name '*.cc' -o -name '*.h' -o -name '*.hpp' \) \
    -print | sort)

if $fix; then
    echo "$files" | xargs clang-format -i
    exit 0
fi

# One run over every file finds whether any differs; only then is each file
# compared on its own (a few processes per file) to name it.
if ! echo "$files" | xargs clang-format --dry-run -Werror 2>/dev/null; then
    unformatted=0
    lines=0
    for file in $files; do
        changed=$(clang-format "$file" | diff "$file" - | grep -c '^[<>]' || true)
        if [ "$changed" -gt 0 ]; then
            echo "not formatted: $file ($changed lines differ)" >&2
            unformatted=$((unformatted + 1))
            lines=$((lines + changed))
        fi
    done
    if [ "$unformatted" -gt 0 ]; then
        echo "check-format: $unformatted of $(echo "$files" | wc -l) files are not formatted ($lines lines differ," \
            "$(clang-format --version | sed 's/.*version //')); 'make format' formats them" >&2
        exit 1
    fi
fi
echo "check-format: all $(echo "$files" | wc -l) files are formatted"
