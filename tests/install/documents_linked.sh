#!/bin/sh
# Checks an installed documents folder: the README is there, and so is every
# file that the README and docs/*.md link to (documents, pictures, the licence).
# Usage: documents_linked.sh DOCUMENTS_FOLDER
set -eu
documents=$1
fail() { echo "documents: $*" >&2; exit 1; }

[ -s "$documents/README.md" ] || fail "README.md is not installed in $documents"
for document in "$documents"/README.md "$documents"/docs/*.md; do
    for link in $(grep -o ']([A-Za-z0-9./_-]\+\(#[^)]*\)\?)' "$document" | sed 's/^](//; s/[#)].*//'); do
        [ -s "$(dirname "$document")/$link" ] || fail "$document links to $link, which is not installed"
    done
done
