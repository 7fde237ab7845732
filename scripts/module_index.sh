#!/usr/bin/env bash
# The module index, docs/MODULES.md, generated from the headers: one row per
# header of a layer (module, folder, the first sentence of the comment the
# header opens with, the subsystem it belongs to), grouped by layer bottom up
# as src/CMakeLists.txt lists the quellix_layer lines, and by subsystem within
# a layer whose folder holds several.
#   bash scripts/module_index.sh           writes docs/MODULES.md
#   bash scripts/module_index.sh --check   fails unless docs/MODULES.md is what
#                                          the headers give, naming every header
#                                          missing from it, every row whose
#                                          sentence or subsystem changed and
#                                          every row of a header that is gone
set -euo pipefail
cd "$(dirname "$0")/.."
index=docs/MODULES.md

# The subsystem of a folder below src/, or of one module of a folder that
# holds several (folder/module); a module's own line holds over its folder's,
# so a new module takes its folder's subsystem. Within a layer the subsystems
# come in the order of these lines.
subsystems='
numbers                  Number types, symbols and basic input/output
vectors                  Vectors, matrices and vector lists
linear_algebra           Numerical linear algebra
solutions                Solutions and solution lists
polynomials              Polynomials and polynomial systems
continuation             Homotopies and path tracking
newton                   Newton refinement and deflation
start_systems            Bézout root counts and linear-product start systems
continuation/drivers_for_homotopy_creation   Continuation drivers and path directions
continuation/drivers_for_path_directions     Continuation drivers and path directions
continuation/drivers_for_poly_continuation   Continuation drivers and path directions
continuation/multprec_incfix_continuation    Continuation drivers and path directions
continuation/drivers_to_track_paths          Path-by-path tracking drivers
start_systems/total_degree_start_systems     Path-by-path tracking drivers
start_systems/standard_linear_product_system Path-by-path tracking drivers
polyhedral/polytopes     Supports, polytopes and linear programming
polyhedral/subdivisions  Lifting and mixed subdivisions
polyhedral/binomials     Mixed homotopy continuation and binomial solvers
polyhedral/continuation/polyhedral_coefficient_homotopies Mixed homotopy continuation and binomial solvers
polyhedral/continuation/random_coefficient_systems        Mixed homotopy continuation and binomial solvers
polyhedral/continuation/standard_stable_homotopies        Mixed homotopy continuation and binomial solvers
polyhedral/continuation/transforming_laurent_systems      Mixed homotopy continuation and binomial solvers
polyhedral/continuation/transforming_solutions            Mixed homotopy continuation and binomial solvers
polyhedral/continuation/mixed_homotopy_continuation       Mixed homotopy continuation and binomial solvers
polyhedral/continuation  Integer polyhedral continuation
polyhedral/continuation/floating_polyhedral_continuation  Floating and stable polyhedral continuation
polyhedral/continuation/stable_polyhedral_continuation    Floating and stable polyhedral continuation
polyhedral/continuation/laurent_coefficient_forms         Floating and stable polyhedral continuation
polyhedral/mixedvol      MixedVol algorithm and mixed-volume drivers
polyhedral               Initialisation of the layer
black_box                Black-box solver
components               Witness sets and diagonal homotopies
components/sampling_machine Sampling machine and samples
components/sample_points    Sampling machine and samples
components/sample_points_io Sampling machine and samples
components/sample_point_lists    Sampling machine and samples
components/sample_point_lists_io Sampling machine and samples
components/sample_point_grids    Sampling machine and samples
library                  Initialisation of the library
'

# "<folder> <library name>" per layer, bottom up, from the (possibly wrapped)
# calls quellix_layer(<folder> [NAME <name>] [DEPENDS ...]).
layers=$(tr '\n' ' ' < src/CMakeLists.txt | grep -o 'quellix_layer([^)]*)' |
  sed -e 's/quellix_layer(//' -e 's/)//' |
  awk '{ name = $1; gsub("/", "_", name); if ($2 == "NAME") name = $3; print $1, name }')

# The rows of one layer's headers, "<group>\t<module>\t<row>", where the group
# orders the subsystems as the table above first names them.
rows() {
  local folder=$1
  find "src/$folder" \( -name '*.hpp' -o -name '*.h' \) -print | sort |
    xargs -r awk -v table="$subsystems" '
      BEGIN {
        n = split(table, lines, "\n")
        for (i = 1; i <= n; ++i) {
          if (lines[i] !~ /[^ ]/) continue
          key = lines[i]; sub(/ .*/, "", key)
          name = lines[i]; sub(/^[^ ]* +/, "", name)
          ++count; keys[count] = key; names[count] = name
          if (!(name in rank)) rank[name] = ++ranks
        }
      }
      function subsystem(folder, module,    i) {
        for (i = 1; i <= count; ++i)
          if (keys[i] == folder "/" module) return names[i]
        for (i = 1; i <= count; ++i)
          if (keys[i] == folder) return names[i]
        return ""
      }
      # The first sentence of a text: up to the first full stop, question or
      # exclamation mark that ends a word (not the one of "e.g." or "i.e.").
      function first_sentence(text,    rest, done, at, head) {
        rest = text; done = ""
        while (match(rest, /[.!?]( |$)/)) {
          at = RSTART
          head = substr(rest, 1, at)
          if (head ~ /(^|[ (])(e\.g|i\.e|cf|etc)\.$/) {
            done = done head; rest = substr(rest, at + 1); continue
          }
          return done head
        }
        return text
      }
      function finish(    module, folder, s, group) {
        if (file == "") return
        module = file; sub(/.*\//, "", module); sub(/\.[^.]*$/, "", module)
        folder = file; sub(/^src\//, "", folder); sub(/\/[^\/]*$/, "", folder)
        if (text == "") {
          printf "%s: opens with no comment (the index shows its first sentence)\n",
                 file > "/dev/stderr"
          failed = 1
        }
        s = first_sentence(text); gsub(/\|/, "\\|", s)
        group = subsystem(folder, module)
        printf "%03d\t%s\t| `%s` | `%s/` | %s | %s |\n",
               (group in rank) ? rank[group] : 999, module, module, folder, s, group
        file = ""
      }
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

generate() {
  local folder name group=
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
    rows "$folder" > "$work/rows"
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
          print ""; print "### " (subsystem == "" ? "Other" : subsystem)
          header(); last = $1
        }
        !grouped && NR == 1 { header() }
        { print $3 }'
  done <<<"$layers"
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
generate > "$work/index"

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
