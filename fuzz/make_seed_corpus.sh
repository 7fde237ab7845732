#!/usr/bin/env bash
# Writes the seed corpus of every harness into <folder>/<harness>/ (default
# build/fuzz/corpus): small well-formed inputs that reach deep into each
# reader and each group of gateway jobs, for libFuzzer to mutate.
#   bash fuzz/make_seed_corpus.sh [folder]
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-build/fuzz/corpus}
mkdir -p "$out"/{gateway,system_reader,solution_reader,witness_set_reader,sample_reader,subdivision_reader}

# The gateway harness reads a request as two bytes (a job number, or 0xFFFF
# and a file of the harness), then ints as one byte 0x40 + v for v < 16 or
# 0x20 and four bytes, doubles as one byte below 200 (its value mod 16,
# minus 4), texts ended by a zero byte.
job() { printf "\\x$(printf %02x $(($1 >> 8)))\\x$(printf %02x $(($1 & 255)))"; }
small() { printf "\\x$(printf %02x $((64 + $1)))"; }
big() {
  printf '\x20'
  local v=$1
  printf "\\x$(printf %02x $(((v >> 24) & 255)))\\x$(printf %02x $(((v >> 16) & 255)))"
  printf "\\x$(printf %02x $(((v >> 8) & 255)))\\x$(printf %02x $((v & 255)))"
}
text() { printf '%s\0' "$1"; }
doubles() { local i; for ((i = 0; i < $1; ++i)); do printf '\x05'; done; }
file() { printf '\xff\xff'; printf "\\x$(printf %02x "$1")"; text "$2"; }
# Job 76 with polynomial k of n unknowns; the count is the text's own.
poly() { job 76; small 0; small "$2"; small "$3"; text "$1"; printf '\x01'; }

g=$out/gateway
{ job 23; small 2; poly "x^2 + y - 1;" 2 1; poly "x*y - 2;" 2 2; job 28; small 0; job 21
  job 22; small 0; job 24; small 0; small 1; job 25; small 2; small 1; small 1; job 2; job 1
  job 27; job 29; } >"$g/system"
{ job 36; small 1; small 1; doubles 7; job 36; small 3; small 1; doubles 11; job 33; small 0
  job 34; small 2; small 0; job 200; small 1; small 0; job 201; small 1; small 9
  job 35; small 1; small 1; small 1; doubles 7; job 31; job 37; } >"$g/solutions"
{ file 0 $'3\n (x - 1)*(y + 2);\n (x - 3)*(y - 1);\n (z - 2);\n'
  file 1 $'2\n x^2 - 1;\n y^2 - 1;\n\nTHE SOLUTIONS :\n1 2\n===\nsolution 1 :\nt : 0 0\nm : 1\nthe solution for t :\n x : 1 0\n y : 1 0\n== err : 0 = rco : 1 = res : 0 ==\n'
  job 163; small 0; printf '\x00'; job 162; small 0; printf '\x01'
  job 143; small 2; small 0; small 0; doubles 9; job 142; small 2; small 1; small 0; doubles 9
  job 144; small 2; small 1; small 0; doubles 9; job 132; job 133; small 0; small 0
  job 135; small 2; small 0; doubles 9; job 137; small 0; } >"$g/start_solutions"
{ job 168; small 10; small 12; small 2; small 3; job 168; small 10; small 10; big 2147483647
  small 0; job 208; small 1; small 0; text "t : 0 0 m : 1 the solution for t : x : 1 0 == err : 0 = rco : 1 = res : 0 =="
  printf '\x01'; job 72; doubles 34; job 73; doubles 34; job 0; } >"$g/cascade_and_strings"
{ file 2 $'2\n x1^2 + x2^2 - 1;\n x1 - x2;\n'
  job 161; small 0; printf '\x02'; job 1; job 164; job 291; small 1; job 292; small 0; } >"$g/target_file"

s=$out/system_reader
text() { printf '%s' "$1"; }
text $'2\n x^2 + y - 1;\n x*y - 2;\n' >"$s/plain"
text $'2 3\n (x + y + z)^2*(x - 2*y) + 3.5E-1*i*z;\n x**3 - (1.0 + 2.0*i)*y;\n' >"$s/brackets"
text $'1\n (x1+x2+x3+x4)*(x1+x2+x3+x4)*(x1-x2+x3-x4);\n' >"$s/product"
solution=$'solution 1 :\nt : 0.0 0.0\nm : 1\nthe solution for t :\n x : 1.5 -0.5\n y : 2.0E+00 0.0\n== err : 1.0E-16 = rco : 0.5 = res : 2.0E-15 ==\n'
text $'1 2\n===\n'"$solution" >"$out/solution_reader/one"
text $'2 2\n===\n'"$solution"${solution/solution 1/solution 2} >"$out/solution_reader/two"
text $'3\n x^2 - 1 + zz1;\n y - 2 + zz1;\n zz1;\n\nTHE SOLUTIONS :\n1 3\n===\nsolution 1 :\nt : 0 0\nm : 1\nthe solution for t :\n x : 1 0\n y : 2 0\n zz1 : 0 0\n== err : 0 = rco : 1 = res : 0 ==\n' \
  >"$out/witness_set_reader/embedded"
text $'1 1 1\nSample 1 :\n'"$solution"$'1\n 1.0 0.0\n 2.0 0.0\n' >"$out/sample_reader/one"
# Subdivisions in the three machine formats, each with a refinement: the
# harness reads every text with the integer, the floating and the labelled
# reader.
d=$out/subdivision_reader
text $'2\n1\n 2\n1\n-1.0E+00\n-2.0E+00\n 1.0E+00\n3\n 0.0 0.0  0.0E+00\n 1.0 0.0  1.0E+00\n 0.0 1.0  2.0E+00\n1\n2\n1\n 2\n1\n-1.0E+00\n-2.0E+00\n 1.0E+00\n3\n 0.0 0.0  0.0E+00\n 1.0 0.0  1.0E+00\n 0.0 1.0  2.0E+00\n0\n' \
  >"$d/floating"
text $'2\n1\n 2\n1\n -1 -2 1\n3\n 0 0 0\n 1 0 1\n 0 1 2\n1\n2\n1\n 2\n1\n -1 -2 1\n3\n 0 0 0\n 1 0 1\n 0 1 2\n0\n' \
  >"$d/integer"
text $'1\n1\n 1\n2\n 0.0 0.0\n 1.0 1.0\n1\n 0.0\n 1.0\n2\n 1 2\n1\n1\n1\n 1\n1\n 0.0 0.0\n1\n 0.0\n 1.0\n1\n 1\n0\n' \
  >"$d/labelled"
echo "seeds in $out"
