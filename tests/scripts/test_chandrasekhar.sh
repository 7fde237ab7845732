#!/usr/bin/env bash
# The generator of the Chandrasekhar family: chandra-3 whole (its decimal
# coefficients c i/(i+j) with c = 0.51234), the first two equations of the
# midpoint form of n = 7 (integers: the lcm of the denominators cleared),
# the one equation of the midpoint form of n = 1, the same text written to
# a file with -o, and a refused n = 0 (status 2, nothing written). Skipped
# (status 77) without python3.
#   bash tests/scripts/test_chandrasekhar.sh <path of scripts/chandrasekhar.py>
set -euo pipefail
generator=$(realpath "$1")
command -v python3 > /dev/null || { echo "no python3: skipped"; exit 77; }
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

failures=0
fail() { echo "FAILED: $*"; failures=$((failures + 1)); }
same() { # what, expected, got
  [ "$2" == "$3" ] || fail "$1: expected"$'\n'"$2"$'\n'"got"$'\n'"$3"
}

same "chandra-3" "3
 5.48766*H1 - 0.25617*H1^2 - 0.17078*H1*H2 - 6;
 5.48766*H2 - 0.34156*H1*H2 - 0.25617*H2^2 - 6;
 5.48766*H3 - 0.384255*H1*H3 - 0.307404*H2*H3 - 6;" "$(python3 "$generator" 3)"
same "midpoint form of n = 7" "7
 39200*H1 - 1260*H1^2 - 630*H1*H2 - 420*H1*H3 - 315*H1*H4 - 252*H1*H5 - 210*H1*H6 - 180*H1*H7 - 39200;
 78400*H2 - 3780*H1*H2 - 2520*H2^2 - 1890*H2*H3 - 1512*H2*H4 - 1260*H2*H5 - 1080*H2*H6 - 945*H2*H7 - 78400;" \
  "$(python3 "$generator" 7 --midpoint | head -3)"
same "midpoint form of n = 1" "1
 40*H1 - 9*H1^2 - 40;" "$(python3 "$generator" 1 --midpoint)"
python3 "$generator" 8 -o "$scratch/chandra-8"
same "chandra-8 to a file" "$(python3 "$generator" 8)" "$(cat "$scratch/chandra-8")"
same "chandra-8 equations" "9" "$(wc -l < "$scratch/chandra-8" | tr -d ' ')"
status=0
out=$(python3 "$generator" 0 2> /dev/null) || status=$?
same "status of n = 0" "2" "$status"
same "output of n = 0" "" "$out"

[ "$failures" -eq 0 ] && echo "chandrasekhar generator: all cases pass"
exit $((failures > 0))
