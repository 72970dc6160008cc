#!/bin/sh
# Checks that every C++ source is as clang-format writes it with the project's .clang-format, naming
# each file that is not; with --fix, formats them in place instead.
set -eu
cd "$(dirname "$0")/.."
if ! command -v clang-format >/dev/null 2>&1; then
    echo "clang-format is not installed (make deps installs it)" >&2
    exit 1
fi
files=$(find engine core combat skills screens features tutorials app tests bench \
    \( -name '*.h' -o -name '*.cpp' \) -type f | LC_ALL=C sort)
if [ "${1:-}" = "--fix" ]; then
    echo "$files" | xargs clang-format -i
    exit 0
fi
# Files in batches; clang-format names each misformatted line, the check names each file once.
if report=$(echo "$files" | xargs clang-format --dry-run -Werror 2>&1); then
    exit 0
fi
named=$(echo "$report" | sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: error: code should be clang-formatted.*/\1/p' | uniq)
if [ -z "$named" ]; then
    echo "$report" | head -20 >&2
else
    for f in $named; do echo "not formatted: $f (clang-format -i $f)"; done
fi
exit 1
