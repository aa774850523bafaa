#!/usr/bin/env bash
# Fails when a C++ file of the repository does not follow .clang-format, naming each such file.
# Mend them with: clang-format -i <file>...
set -euo pipefail
cd "$(dirname "$0")/.."

# clang-format reads every file in one run (xargs starts another only when the command line
# would grow too long): started once a file, it takes minutes. It names each file it would change
# in its warnings; a failure that names none is shown as it came.
status=0
output=$(git ls-files -z '*.cpp' '*.h' | xargs -0 --no-run-if-empty clang-format --dry-run -Werror 2>&1) || status=$?
if [ "$status" -eq 0 ]; then
  exit 0
fi

unformatted=$(grep -oE '^[^:]+:[0-9]+:[0-9]+: (error|warning): code should be clang-formatted' <<<"$output" |
  cut -d: -f1 | sort -u || true)
if [ -z "$unformatted" ]; then
  echo "clang-format failed:" >&2
  echo "$output" >&2
  exit 1
fi
echo "These files do not follow .clang-format (run clang-format -i on them):" >&2
sed 's/^/  /' <<<"$unformatted" >&2
exit 1
