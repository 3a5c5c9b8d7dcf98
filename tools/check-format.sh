#!/usr/bin/env bash
# Fails when a C++ source file differs from what the project's .clang-format makes of it.
set -u
cd "${1:-$(dirname "$0")/..}" || exit 2
command -v clang-format >/dev/null || { echo "clang-format is not installed"; exit 1; }
status=0
while IFS= read -r f; do
  if ! clang-format --dry-run -Werror "$f" >/dev/null 2>&1; then
    echo "not formatted: $f (run: clang-format -i $f)"
    status=1
  fi
done < <(find src tests bench tools \( -name '*.cpp' -o -name '*.h' \) -type f | sort)
exit $status
