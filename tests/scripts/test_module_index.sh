#!/usr/bin/env bash
# The module index checker on a scratch tree of two layers (one of them with
# a sub-folder and a library name of its own): the index it writes, and a
# check that passes on that index and fails, naming the module, on a header
# added, a first sentence changed, a header removed and a row of the index
# edited by hand, but not on a change after the first sentence; and a
# generator that refuses a header without an opening comment, without a
# subsystem or with a first sentence over 40 words, and a names table that
# lacks a subsystem; a module's own line in the subsystem table overrides its
# folder's (the module's row moves to its own subsystem's group and the
# check names it until the index is written again), and one in a sub-folder
# overrides the sub-folder's.
#   bash tests/scripts/test_module_index.sh <path of scripts/module_index.sh>
set -euo pipefail
script=$(realpath "$1")
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
cd "$tree"
mkdir -p scripts src/numbers src/polyhedral/mixedvol
cp "$script" scripts/module_index.sh
cat > src/CMakeLists.txt <<'EOF'
quellix_layer(numbers)
quellix_layer(polyhedral NAME other_polyhedral
  DEPENDS quellix_numbers)
EOF
printf '#pragma once\n// One: the first module, e.g. a test. More text.\nint one();\n' > src/numbers/one.hpp
printf '#pragma once\n// Two spans\n// two lines. And more.\n//\n// A paragraph.\nint two();\n' \
  > src/numbers/two.hpp
printf '#pragma once\n// Three runs over 1 .. n, and so on... to the end. Not this.\nint three();\n' \
  > src/polyhedral/mixedvol/three.hpp

failures=0
fail() { echo "FAILED: $*"; failures=$((failures + 1)); }
# expect_check <status> [<text the output must hold>]
expect_check() {
  local status=0 out
  out=$(bash scripts/module_index.sh --check 2>&1) || status=$?
  [ "$status" -eq "$1" ] || fail "check gave status $status, expected $1: $out"
  if [ $# -gt 1 ] && ! grep -qF -- "$2" <<<"$out"; then fail "check output lacks '$2': $out"; fi
}
expect_row() {
  grep -qxF -- "$1" docs/MODULES.md || fail "index lacks the row $1"
}

expect_check 1 "docs/MODULES.md: missing"
bash scripts/module_index.sh || fail "the generator failed"
numbers='1. Number types, symbols and basic input/output'
expect_row "| \`one\` | \`numbers/\` | One: the first module, e.g. a test. | $numbers |"
expect_row "| \`two\` | \`numbers/\` | Two spans two lines. | $numbers |"
expect_row '| `three` | `polyhedral/mixedvol/` | Three runs over 1 .. n, and so on... to the end. | 16. MixedVol algorithm and mixed-volume drivers |'
grep -qxF '## polyhedral (quellix::other_polyhedral)' docs/MODULES.md ||
  fail "no heading of layer polyhedral"
expect_check 0

cp docs/MODULES.md "$tree/index"
sed -i 's/| 16\. MixedVol algorithm and mixed-volume drivers |$/| 12. Lifting and mixed subdivisions |/' \
  docs/MODULES.md
expect_check 1 "polyhedral/mixedvol/three: its first sentence or subsystem changed"
cp "$tree/index" docs/MODULES.md

sed -i 's/And more\./And something else./' src/numbers/two.hpp
expect_check 0

printf '#pragma once\n// Four is new.\n' > src/numbers/four.hpp
expect_check 1 "numbers/four: missing from docs/MODULES.md"
bash scripts/module_index.sh
expect_check 0

sed -i 's/Two spans/Two covers/' src/numbers/two.hpp
expect_check 1 "numbers/two: its first sentence or subsystem changed"
bash scripts/module_index.sh

rm src/polyhedral/mixedvol/three.hpp
expect_check 1 "polyhedral/mixedvol/three: in docs/MODULES.md but no such header"
bash scripts/module_index.sh
expect_check 0

# expect_refused <text>: the generator fails, saying the text, and so does
# the check, on the tree as it stands.
expect_refused() {
  local out
  if out=$(bash scripts/module_index.sh 2>&1); then
    fail "the generator took what it should refuse ($1)"
  elif ! grep -qF -- "$1" <<<"$out"; then
    fail "the generator did not say '$1': $out"
  fi
  expect_check 1 "$1"
}
printf '#pragma once\nint five();\n' > src/numbers/five.hpp
expect_refused "src/numbers/five.hpp: opens with no comment"
rm src/numbers/five.hpp
mkdir -p src/polyhedral/novel
printf '#pragma once\n// Six sits in a folder of no subsystem.\n' > src/polyhedral/novel/six.hpp
expect_refused "src/polyhedral/novel/six.hpp: has no subsystem"
rm -r src/polyhedral/novel
printf '#pragma once\n// Seven%s.\n// Then a short one.\n' "$(printf ' word%.0s' $(seq 40))" \
  > src/numbers/seven.hpp
expect_refused "src/numbers/seven.hpp: its first sentence has 41 words, over 40"
rm src/numbers/seven.hpp
expect_check 0
# A module's own line overrides its folder's: numbers/two goes to subsystem
# 2, so the numbers layer is grouped by subsystem; polyhedral/mixedvol/three
# (back) to 12, over its sub-folder's 16.
cp scripts/module_index.sh "$tree/script"
printf '#pragma once\n// Three again.\n' > src/polyhedral/mixedvol/three.hpp
bash scripts/module_index.sh
sed -i -e 's|^numbers                  1$|&\nnumbers/two 2|' \
  -e 's|^polyhedral/mixedvol      16$|&\npolyhedral/mixedvol/three 12|' scripts/module_index.sh
expect_check 1 "numbers/two: its first sentence or subsystem changed"
expect_check 1 "polyhedral/mixedvol/three: its first sentence or subsystem changed"
bash scripts/module_index.sh || fail "the generator failed on the overrides"
expect_row "| \`one\` | \`numbers/\` | One: the first module, e.g. a test. | $numbers |"
expect_row '| `two` | `numbers/` | Two covers two lines. | 2. Vectors, matrices and vector lists |'
expect_row '| `three` | `polyhedral/mixedvol/` | Three again. | 12. Lifting and mixed subdivisions |'
for group in "1. Number types, symbols and basic input/output" "2. Vectors, matrices and vector lists"; do
  grep -qxF "### $group" docs/MODULES.md || fail "no group of subsystem $group"
done
[ "$(grep -c '^### ' docs/MODULES.md)" -eq 2 ] ||
  fail "the one-subsystem layer polyhedral is grouped: $(grep '^### ' docs/MODULES.md)"
expect_check 0
cp "$tree/script" scripts/module_index.sh
expect_check 1 "numbers/two: its first sentence or subsystem changed"
bash scripts/module_index.sh
sed -i '/^22 C job gateway and Java bridge$/d' scripts/module_index.sh
expect_refused "no name of subsystem 22"
cp "$tree/script" scripts/module_index.sh
expect_check 0

[ "$failures" -eq 0 ] && echo "module index checker: all cases pass"
exit $((failures > 0))
