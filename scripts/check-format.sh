#!/usr/bin/env bash
# Checks that every C and C++ file in the repository is as clang-format (with
# the repository's .clang-format) would write it; names the files that are not.
# Fix them with: clang-format -i FILE...
set -euo pipefail
cd "$(dirname "$0")/.."

report=$(git ls-files -z -- '*.c' '*.cc' '*.cpp' '*.h' '*.hpp' | xargs -0 clang-format --dry-run -Werror 2>&1) && exit 0
unformatted=$(grep -o '^[^:]*:[0-9]*:[0-9]*: error: code should be clang-formatted' <<<"$report" | cut -d: -f1 | sort -u)
if [ -z "$unformatted" ]; then
  echo "$report" >&2  # clang-format failed for another reason
else
  echo "Not formatted as clang-format would write them (fix with clang-format -i):" >&2
  sed 's/^/  /' <<<"$unformatted" >&2
fi
exit 1
