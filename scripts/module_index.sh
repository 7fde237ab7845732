#!/usr/bin/env bash
# The module index, docs/MODULES.md, generated from the headers: one row per
# header of a layer (module, folder, the first sentence of the comment the
# header opens with, the numbered subsystem it belongs to), grouped by layer
# bottom up as src/CMakeLists.txt lists the quellix_layer lines, and by
# subsystem within a layer whose folder holds several. Neither form writes
# or passes an index while a header has no opening comment, no subsystem in
# the table below or a first sentence over sentence_words words: each such
# header is named.
#   bash scripts/module_index.sh           writes docs/MODULES.md
#   bash scripts/module_index.sh --check   regenerates the index from the
#                                          headers and fails unless
#                                          docs/MODULES.md is that, naming every
#                                          header missing from it, every row
#                                          whose sentence or subsystem changed
#                                          and every row of a header that is gone
set -euo pipefail
cd "$(dirname "$0")/.."
index=docs/MODULES.md

# The subsystems, numbered as the design numbers them; every number from 1
# to 22 has one line.
names='
1  Number types, symbols and basic input/output
2  Vectors, matrices and vector lists
3  Numerical linear algebra
4  Solutions and solution lists
5  Polynomials and polynomial systems
6  Homotopies and path tracking
7  Newton refinement and deflation
8  Bézout root counts and linear-product start systems
9  Continuation drivers and path directions
10 Path-by-path tracking drivers
11 Supports, polytopes and linear programming
12 Lifting and mixed subdivisions
13 Mixed homotopy continuation and binomial solvers
14 Integer polyhedral continuation
15 Floating and stable polyhedral continuation
16 MixedVol algorithm and mixed-volume drivers
17 Black-box solver
18 Witness sets and diagonal homotopies
19 Sampling machine and samples
20 Sample grids and hypersurface witness sets
21 Interpolation, monodromy and factorization
22 C job gateway and Java bridge
'

# The subsystem of a folder below src/, or of one module of a folder that
# holds several (folder/module); a module's own line overrides its folder's,
# so a new module takes its folder's subsystem, and a module whose subsystem
# is not its folder's is listed under the folder with its own number (as the
# vectors' underflow handling, which belongs to the number types). A module
# of a folder without a line has none, and the index is not written.
subsystems='
numbers                  1
vectors                  2
vectors/handle_underflow_gracefully 1
linear_algebra           3
solutions                4
polynomials              5
continuation             6
newton                   7
start_systems            8
continuation/drivers_for_homotopy_creation   9
continuation/drivers_for_path_directions     9
continuation/drivers_for_poly_continuation   9
continuation/multprec_incfix_continuation    9
continuation/drivers_to_track_paths          10
polyhedral               11
polyhedral/polytopes     11
polyhedral/subdivisions  12
polyhedral/binomials     13
polyhedral/continuation  14
polyhedral/continuation/polyhedral_coefficient_homotopies 13
polyhedral/continuation/random_coefficient_systems        13
polyhedral/continuation/standard_stable_homotopies        13
polyhedral/continuation/transforming_laurent_systems      13
polyhedral/continuation/transforming_solutions            13
polyhedral/continuation/mixed_homotopy_continuation       13
polyhedral/continuation/floating_polyhedral_continuation  15
polyhedral/continuation/stable_polyhedral_continuation    15
polyhedral/continuation/laurent_coefficient_forms         15
polyhedral/mixedvol      16
black_box                17
components               18
components/components_initialisation 19
components/sampling_machine          19
components/sampling_machine_targets  19
components/sampling_machine_refinement 19
components/moving_slices_homotopy    19
components/sample_points             19
components/sample_points_io          19
components/sample_point_lists        19
components/sample_point_lists_io     19
components/sample_point_grids        19
components/rectangular_sample_grids        20
components/generic_stacked_sample_grids    20
components/standard_stacked_sample_grids   20
components/multprec_stacked_sample_grids   20
components/hypersurface_samplers           20
components/newton_on_lines                 20
components/hypersurface_path_trackers      20
components/hypersurface_sample_grids       20
components/hypersurface_witness_sets       20
components/hypersurface_witness_sets_io    20
components/drivers_to_grid_creators         21
components/standard_univariate_interpolators 21
components/standard_divided_differences      21
components/stacked_newton_taylor_forms       21
components/standard_nvariate_interpolators   21
components/standard_power_traces             21
components/standard_trace_interpolators      21
components/curve_trace_interpolators         21
components/stacked_trace_interpolators       21
components/monodromy_partitions              21
components/monodromy_component_breakup       21
components/monodromy_polynomial_breakup      21
components/combinatorial_factorization       21
components/multivariate_factorization        21
components/factorization_operations         21
components/drivers_to_factor_polynomials     21
components/black_box_factorization           21
library                  22
gateway                  22
'

# The longest first sentence, in words, that the index takes: the index
# names a module in one short sentence, and the header says the rest.
sentence_words=40

# "<folder> <library name>" per layer, bottom up, from the (possibly wrapped)
# calls quellix_layer(<folder> [NAME <name>] [DEPENDS ...]).
layers=$(tr '\n' ' ' < src/CMakeLists.txt | grep -o 'quellix_layer([^)]*)' |
  sed -e 's/quellix_layer(//' -e 's/)//' |
  awk '{ name = $1; gsub("/", "_", name); if ($2 == "NAME") name = $3; print $1, name }')

# The rows of one layer's headers, "<subsystem>\t<module>\t<row>"; a header
# without a subsystem, without an opening comment or with a first sentence
# over sentence_words words is named on standard error and fails the call.
rows() {
  local folder=$1
  find "src/$folder" \( -name '*.hpp' -o -name '*.h' \) -print | sort |
    xargs -r awk -v table="$subsystems" -v numbered="$names" -v words=$sentence_words '
      BEGIN {
        n = split(numbered, lines, "\n")
        for (i = 1; i <= n; ++i)
          if (split(lines[i], f, " ") > 1) {
            name = lines[i]; sub(/^ *[0-9]+ +/, "", name); title[f[1] + 0] = f[1] ". " name
          }
        n = split(table, lines, "\n")
        for (i = 1; i <= n; ++i)
          if (split(lines[i], f, " ") == 2) number[f[1]] = f[2] + 0
      }
      # The number of the subsystem of a module, 0 for none.
      function subsystem(folder, module) {
        if ((folder "/" module) in number) return number[folder "/" module]
        if (folder in number) return number[folder]
        return 0
      }
      # The first sentence of a text: up to the first full stop, question or
      # exclamation mark that ends a word (not the one of "e.g." or "i.e.",
      # nor the dots of a range or an ellipsis).
      function first_sentence(text,    rest, done, at, head) {
        rest = text; done = ""
        while (match(rest, /[.!?]( |$)/)) {
          at = RSTART
          head = substr(rest, 1, at)
          if (head ~ /(^|[ (])(e\.g|i\.e|cf|etc)\.$/ || head ~ /\.\.$/) {
            done = done head; rest = substr(rest, at + 1); continue
          }
          return done head
        }
        return text
      }
      function finish(    module, folder, s, number) {
        if (file == "") return
        module = file; sub(/.*\//, "", module); sub(/\.[^.]*$/, "", module)
        folder = file; sub(/^src\//, "", folder); sub(/\/[^\/]*$/, "", folder)
        s = first_sentence(text); gsub(/\|/, "\\|", s)
        number = subsystem(folder, module)
        if (text == "") fail("opens with no comment (the index shows its first sentence)")
        else if (split(s, unused, " ") > words)
          fail("its first sentence has " split(s, unused, " ") " words, over " words \
               " (the index shows it: shorten it)")
        if (!(number in title))
          fail("has no subsystem (give its folder or module a line in the table of" \
               " scripts/module_index.sh)")
        printf "%03d\t%s\t| `%s` | `%s/` | %s | %s |\n",
               number, module, module, folder, s, title[number]
        file = ""
      }
      function fail(why) { printf "%s: %s\n", file, why > "/dev/stderr"; failed = 1 }
      FNR == 1 { finish(); file = FILENAME; text = ""; state = 0 }
      state == 3 { next }
      state == 0 && (/^[ \t]*$/ || /^#[ \t]*(pragma[ \t]+once|ifndef|define)/) { next }
      state == 0 && /^[ \t]*\/\*/ { state = 2; sub(/^[ \t]*\/\*+[ \t]*/, "") }
      state == 0 && /^[ \t]*\/\// { state = 1 }
      state == 0 { state = 3; next }
      state == 1 {
        if (!/^[ \t]*\/\//) { state = 3; next }
        line = $0; sub(/^[ \t]*\/\/+[ \t]?/, "", line); sub(/[ \t]+$/, "", line)
        if (line == "") { if (text != "") state = 3; next }
        text = (text == "") ? line : text " " line
        next
      }
      state == 2 {
        line = $0; closed = sub(/\*\/.*/, "", line)
        sub(/^[ \t]*\*?[ \t]?/, "", line); sub(/[ \t]+$/, "", line)
        if (line == "" && text != "") state = 3
        else if (line != "") text = (text == "") ? line : text " " line
        if (closed) state = 3
        next
      }
      END { finish(); exit failed }
    '
}

# Writes the index on standard output; fails, after every layer, when a
# header of one failed (rows names it).
generate() {
  local folder name bad=0
  echo "# Module index"
  echo
  echo "One row per header: the module, its folder below src/ (include paths start"
  echo "there), the first sentence of the comment the header opens with, and the"
  echo "subsystem it belongs to. Layers bottom up; a layer whose folder holds"
  echo "several subsystems is grouped by subsystem. Generated by"
  echo "scripts/module_index.sh from the headers: edit the headers, then run it."
  while read -r folder name; do
    echo
    echo "## $folder (quellix::$name)"
    rows "$folder" > "$work/rows" || bad=1
    local groups
    groups=$(cut -f1 "$work/rows" | sort -u | wc -l)
    sort -t$'\t' -k1,1 -k2,2 "$work/rows" |
      awk -F'\t' -v grouped=$((groups > 1)) '
        function header() {
          print ""; print "| module | folder | what it is | subsystem |"
          print "|---|---|---|---|"
        }
        grouped && $1 != last {
          subsystem = $3; sub(/ \|$/, "", subsystem); sub(/.* \| /, "", subsystem)
          print ""; print "### " subsystem
          header(); last = $1
        }
        !grouped && NR == 1 { header() }
        { print $3 }'
  done <<<"$layers"
  return $bad
}

# Every subsystem from 1 to 22 has its line in the names table, and every
# line of the subsystem table names one of them.
for number in $(seq 1 22); do
  grep -qE "^$number +[^ ]" <<<"$names" || { echo "scripts/module_index.sh: no name of subsystem $number"; exit 1; }
done
while read -r key number; do
  [ -z "$key" ] && continue
  grep -qE "^$number +[^ ]" <<<"$names" ||
    { echo "scripts/module_index.sh: $key has no subsystem $number"; exit 1; }
done <<<"$subsystems"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
generate > "$work/index" || { echo "$index: not written (the headers above are not fit for it)"; exit 1; }

if [ "${1:-}" != "--check" ]; then
  mkdir -p "$(dirname "$index")"
  cp "$work/index" "$index"
  exit 0
fi

[ -f "$index" ] || { echo "$index: missing (bash scripts/module_index.sh writes it)"; exit 1; }
cmp -s "$work/index" "$index" && exit 0
# Name what differs, row by row: a row is keyed by its folder and module.
awk -F' [|] ' -v index_file="$index" '
  function key(    m, f) { m = $1; sub(/^[|] /, "", m); f = $2; return f m }
  /^[|] `/ { if (FILENAME == index_file) had[key()] = $0; else got[key()] = $0; next }
  END {
    for (k in got)
      if (!(k in had)) print k ": missing from " index_file
      else if (had[k] != got[k]) print k ": its first sentence or subsystem changed"
    for (k in had)
      if (!(k in got)) print k ": in " index_file " but no such header"
  }' "$index" "$work/index" | tr -d '`' | sort
echo "$index: not as the headers give it (bash scripts/module_index.sh writes it)"
exit 1
