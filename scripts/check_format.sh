#!/usr/bin/env bash
# Checks that clang-format (with the repository's .clang-format) would change
# no C++ file of the repository; names every file that it would change.
set -euo pipefail
cd "$(dirname "$0")/.."
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -t files < <(git ls-files -co --exclude-standard '*.hpp' '*.cpp' '*.h' '*.c')
else
  mapfile -t files < <(find src tests bench -name '*.[ch]pp' -o -name '*.[ch]' | sort)
fi
[ ${#files[@]} -gt 0 ] || exit 0
# The files in chunks on every core (9.4 s on one core, about half that on
# two); when one is misformatted, all of them once more in one process, so
# that the report's lines are whole and in order.
check() { printf '%s\0' "${files[@]}" | xargs -0 "$@" clang-format --dry-run --Werror; }
if check -P "$(nproc)" -n 128 >/dev/null 2>&1; then
  exit 0
fi
if ! report=$(check 2>&1); then
  bad=$(grep -o '^[^:]*:[0-9]*:[0-9]*: error' <<<"$report" | cut -d: -f1 | sort -u)
  if [ -z "$bad" ]; then
    echo "$report" >&2
    exit 1
  fi
  while read -r f; do
    echo "$f: not formatted as clang-format formats it (clang-format -i $f)"
  done <<<"$bad"
  exit 1
fi
