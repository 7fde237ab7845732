#!/usr/bin/env bash
# Builds and runs every example of docs/GUIDE.md against an installed tree
# and compares what it prints with examples/expected/ (a guide whose
# examples no longer give what it shows fails here):
#   bash scripts/check_examples.sh <installed prefix> [work folder, build/examples]
# - the installed solver, <prefix>/bin/quellix_solve, on the example
#   systems: its exit code and the solutions it appends (or the factors it
#   writes), by scripts/guide_digest.py;
# - examples/cpp (find_package(quellix), C++) and examples/c (a project in
#   C alone, linked to quellix::gateway), configured, built and run;
# - examples/java/Roots.java, compiled against <prefix>/share/java/quellix4java.jar
#   and run on <prefix>/lib/libquellix4java.so (when a JDK is found).
# The solver draws a new random gamma in every run: the comparison takes
# the lines in any order and a "*" of an expected line for any one word.
set -euo pipefail
cd "$(dirname "$0")/.."
prefix=$(realpath "$1")
work=${2:-build/examples}
source scripts/ccache_settings.sh
rm -rf "$work"
mkdir -p "$work"
work=$(realpath "$work")
failed=0
digest() { python3 scripts/guide_digest.py "$@"; }
compare() { digest compare "examples/expected/$1" "$work/$1" || failed=1; }

# solve <name>: the installed solver on a fresh copy of examples/<name>, its
# exit code, solutions, factors and own messages into $work/<name>.txt.
solve() {
  local name=$1 code=0
  rm -f "$work/$name"*
  cp "examples/$name" "$work/$name"
  (cd "$work" && "$prefix/bin/quellix_solve" "$name" "$name.out" </dev/null >"$name.said" 2>&1) ||
    code=$?
  {
    echo "exit code $code"
    digest solutions "$work/$name"
    for f in "$work/${name}"_f*; do [ -f "$f" ] && echo "factor $(digest factor "$f")"; done
    grep -h '^quellix_solve: ' "$work/$name.said" || true
  } >"$work/$name.txt"
}
# A run whose gamma makes the solver miss what the guide shows (the two
# paths at the double root of examples/tangent not joined into one root, in
# about one run in a hundred) is shown and run once more, with a new gamma.
for name in circle_and_line complex_quadratic tangent line_and_point two_lines sphere_and_plane; do
  solve "$name"
  if ! digest compare "examples/expected/$name.txt" "$work/$name.txt"; then
    echo "check_examples: $name once more, with another random gamma"
    solve "$name"
  fi
  compare "$name.txt"
done

for example in cpp c; do
  cmake -S "examples/$example" -B "$work/$example" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_PREFIX_PATH="$prefix" "${launcher[@]}" >"$work/$example.configure" ||
    { cat "$work/$example.configure"; exit 1; }
  cmake --build "$work/$example" >"$work/$example.build" || { cat "$work/$example.build"; exit 1; }
done
"$work/cpp/roots" >"$work/cpp.txt"
compare cpp.txt
"$work/c/croots" >"$work/c.txt"
compare c.txt

if command -v javac >/dev/null && [ -f "$prefix/share/java/quellix4java.jar" ]; then
  jar="$prefix/share/java/quellix4java.jar"
  mkdir -p "$work/java"
  javac -cp "$jar" -d "$work/java" examples/java/Roots.java
  java -cp "$jar:$work/java" -Djava.library.path="$prefix/lib" Roots >"$work/java.txt"
  compare java.txt
else
  echo "check_examples: no JDK or no quellix4java.jar: the Java example is not run"
fi

# The guide shows every example file and every expected output as it stands.
python3 scripts/guide_digest.py guide docs/GUIDE.md examples/circle_and_line \
  examples/complex_quadratic examples/tangent examples/line_and_point examples/two_lines \
  examples/sphere_and_plane examples/expected/*.txt examples/cpp/CMakeLists.txt \
  examples/cpp/roots.cpp examples/c/CMakeLists.txt examples/c/roots.c \
  examples/java/Roots.java || failed=1

[ $failed -eq 0 ] && echo "check_examples: every example gives what docs/GUIDE.md shows"
exit $failed
