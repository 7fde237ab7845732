#!/usr/bin/env bash
# The map checker on a scratch tree of two layers: it passes on a map whose
# layer sections keep their budget of 40 lines (a longer section that is no
# layer's included), and fails, naming what is over, on a layer section of
# 41 lines (its sub-sections counted), on a map of 601 lines and on a layer
# without a section.
#   bash tests/scripts/test_check_architecture.sh <path of scripts/check_architecture.sh>
set -euo pipefail
script=$(realpath "$1")
here=$(dirname "$(realpath "$0")")
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
cd "$tree"
mkdir -p scripts src docs
cp "$script" scripts/check_architecture.sh
cat > src/CMakeLists.txt <<'EOF'
quellix_layer(numbers)
quellix_layer(start_systems NAME root_counts_product
  DEPENDS quellix_numbers)
EOF

# section <heading> <lines>: a section of that many lines, its heading the
# first, then a blank line (which counts for nothing).
section() {
  echo "## $1"
  for ((i = 2; i <= $2; ++i)); do echo "- line $i of $1"; done
  echo
}
# map <lines of numbers> <lines of start_systems> [<lines of the rules>]
map() {
  { echo "# Architecture"; echo
    section "Rules that hold everywhere" "${3:-50}"
    section numbers "$1"
    section start_systems "$2"; } > docs/ARCHITECTURE.md
}

checker=scripts/check_architecture.sh
. "$here/expect_status.sh"

map 40 12
expect 0
map 41 12
expect 1 'the section "## numbers" (line 54) has 41 lines, over its budget of 40'
map 12 30
sed -i 's/^- line 20 of start_systems$/### A sub-section/' docs/ARCHITECTURE.md
for i in $(seq 11); do echo "- a line of the sub-section"; done >> docs/ARCHITECTURE.md
expect 1 'the section "## start_systems"'
map 12 12 571
expect 0
map 12 12 572
expect 1 "docs/ARCHITECTURE.md: 601 lines, over the map budget of 600"
map 12 12
sed -i 's/^## start_systems$/## Start systems/' docs/ARCHITECTURE.md
expect 1 'no section "## start_systems" for the layer start_systems/'
rm docs/ARCHITECTURE.md
expect 1 "docs/ARCHITECTURE.md: missing"

[ "$failures" -eq 0 ] && echo "map checker: all cases pass"
exit $((failures > 0))
