#!/usr/bin/env bash
# The module index checker on a scratch tree of two layers (one of them with
# a sub-folder and a library name of its own): the index it writes, and a
# check that passes on that index and fails, naming the module, on a header
# added, a first sentence changed and a header removed, but not on a change
# after the first sentence.
#   bash tests/scripts/test_module_index.sh <path of scripts/module_index.sh>
set -euo pipefail
script=$(realpath "$1")
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
cd "$tree"
mkdir -p scripts src/alpha src/beta/sub
cp "$script" scripts/module_index.sh
cat > src/CMakeLists.txt <<'EOF'
quellix_layer(alpha)
quellix_layer(beta NAME other_beta
  DEPENDS quellix_alpha)
EOF
printf '#pragma once\n// One: the first module, e.g. a test. More text.\nint one();\n' > src/alpha/one.hpp
printf '#pragma once\n// Two spans\n// two lines. And more.\n//\n// A paragraph.\nint two();\n' \
  > src/alpha/two.hpp
printf '#pragma once\n// Three sits in a sub-folder\nint three();\n' > src/beta/sub/three.hpp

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
expect_row '| `one` | `alpha/` | One: the first module, e.g. a test. |  |'
expect_row '| `two` | `alpha/` | Two spans two lines. |  |'
expect_row '| `three` | `beta/sub/` | Three sits in a sub-folder |  |'
grep -qxF '## beta (quellix::other_beta)' docs/MODULES.md || fail "no heading of layer beta"
expect_check 0

sed -i 's/And more\./And something else./' src/alpha/two.hpp
expect_check 0

printf '#pragma once\n// Four is new.\n' > src/alpha/four.hpp
expect_check 1 "alpha/four: missing from docs/MODULES.md"
bash scripts/module_index.sh
expect_check 0

sed -i 's/Two spans/Two covers/' src/alpha/two.hpp
expect_check 1 "alpha/two: its first sentence or subsystem changed"
bash scripts/module_index.sh

rm src/beta/sub/three.hpp
expect_check 1 "beta/sub/three: in docs/MODULES.md but no such header"
bash scripts/module_index.sh
expect_check 0

printf '#pragma once\nint five();\n' > src/alpha/five.hpp
if out=$(bash scripts/module_index.sh 2>&1); then
  fail "the generator took a header that opens with no comment"
elif ! grep -qF "src/alpha/five.hpp: opens with no comment" <<<"$out"; then
  fail "the generator did not name the header without a comment: $out"
fi

[ "$failures" -eq 0 ] && echo "module index checker: all cases pass"
exit $((failures > 0))
