#!/usr/bin/env bash
# The layer checker on a scratch tree of two layers, numbers below
# polynomials: it passes on includes of a layer's own folder and of the
# layers it links, and on a module naming its own detail (a test naming any
# module's); it fails, naming the file and line, on an include of a layer
# not linked and on a module naming another module's detail, by its name,
# through a namespace alias or by reopening it.
#   bash tests/scripts/test_check_layers.sh <path of scripts/check_layers.sh>
set -euo pipefail
script=$(realpath "$1")
here=$(dirname "$(realpath "$0")")
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
cd "$tree"
mkdir -p scripts src/numbers src/polynomials tests/numbers
cp "$script" scripts/check_layers.sh
cat > src/CMakeLists.txt <<'EOF'
quellix_layer(numbers)
quellix_layer(polynomials
  DEPENDS quellix_numbers)
EOF

# A clean tree: numbers::rings with its own detail, polynomials::terms
# using the public part of it, a test reaching into the detail.
clean() {
  cat > src/numbers/rings.hpp <<'EOF'
#pragma once
namespace quellix::rings {
namespace detail {
inline int twice(int x) { return 2 * x; }
}  // namespace detail
inline int four_times(int x) { return rings::detail::twice(detail::twice(x)); }
}  // namespace quellix::rings
EOF
  cat > src/polynomials/terms.cpp <<'EOF'
#include "numbers/rings.hpp"
#include "polynomials/terms.hpp"
int quellix::terms::f(int x) { return rings::four_times(x); }
EOF
  cat > tests/numbers/test_rings.cpp <<'EOF'
#include "numbers/rings.hpp"
int main() { return quellix::rings::detail::twice(0); }
EOF
}

checker=scripts/check_layers.sh
. "$here/expect_status.sh"

clean
expect 0
echo '#include "polynomials/terms.hpp"' >> src/numbers/rings.hpp
expect 1 'src/numbers/rings.hpp:8: includes "polynomials/terms.hpp" of layer polynomials, which layer numbers does not link'
# Another module's detail by its name, through an alias, by reopening it.
for use in 'int g(int x) { return quellix::rings::detail::twice(x); }' \
  'namespace d = quellix::rings::detail;' 'namespace quellix::rings::detail { int h(); }'; do
  clean
  echo "$use" >> src/polynomials/terms.cpp
  expect 1 'src/polynomials/terms.cpp:4: names rings::detail, private to a module other than terms'
done
clean
sed -i 's/rings::four_times(x)/r::detail::twice(x)/' src/polynomials/terms.cpp
expect 1 'src/polynomials/terms.cpp:3: names r::detail, private to a module other than terms'

[ "$failures" -eq 0 ] && echo "layer checker: all cases pass"
exit $((failures > 0))
