#!/usr/bin/env bash
# Checks that no source or test of a layer includes a header of a layer that
# it does not link. The layers and what each links are read from the
# quellix_layer lines of src/CMakeLists.txt:
#   quellix_layer(<folder> [NAME <name>] [DEPENDS quellix_<name>...])
# (the name defaults to the folder, slashes as underscores). A file in
# src/<folder>/ or tests/<folder>/, or in a sub-folder of either, may include
# headers of its own folder and of the layers its layer links, directly or
# through others.
# Also checks that no module of src/ (a .hpp/.cpp pair) names another
# module's detail namespace, directly or through an alias: each X::detail in
# src/.../M.hpp or M.cpp must have X = M.
# Prints every offending include or use as file:line and fails when there is one.
set -euo pipefail
cd "$(dirname "$0")/.."

# "<folder> <name> <linked name>..." per layer, from the (possibly wrapped) calls.
layers=$(tr '\n' ' ' < src/CMakeLists.txt | grep -o 'quellix_layer([^)]*)' |
  sed -e 's/quellix_layer(//' -e 's/)//' -e 's/DEPENDS//' -e 's/quellix_//g' |
  awk '{ name = $1; gsub("/", "_", name); first = 2
         if ($2 == "NAME") { name = $3; first = 4 }
         printf "%s %s", $1, name; for (i = first; i <= NF; ++i) printf " %s", $i; print "" }')

status=0
awk -v layers="$layers" '
  BEGIN {
    n = split(layers, lines, "\n")
    for (i = 1; i <= n; ++i) {
      m = split(lines[i], f, " ")
      folder[i] = f[1]
      by_name[f[2]] = f[1]
      deps[f[1]] = ""
      for (j = 3; j <= m; ++j) deps[f[1]] = deps[f[1]] " " f[j]
    }
    count = n
    # The folders each layer may include: itself and, transitively, its links.
    for (i = 1; i <= count; ++i) {
      todo = folder[i]; seen = ""
      while (todo != "") {
        k = split(todo, q, " "); todo = ""
        for (j = 1; j <= k; ++j) {
          l = (q[j] in by_name) ? by_name[q[j]] : q[j]
          if (index(seen " ", " " l " ")) continue
          seen = seen " " l
          todo = todo " " deps[l]
        }
      }
      allowed[folder[i]] = seen " "
    }
  }
  # The layer of a path: the longest layer folder that starts it.
  function layer_of(path,    i, best) {
    best = ""
    for (i = 1; i <= count; ++i)
      if (index(path, folder[i] "/") == 1 && length(folder[i]) > length(best))
        best = folder[i]
    return best
  }
  FNR == 1 {
    own = FILENAME; sub("^(src|tests)/", "", own); own = layer_of(own)
  }
  own != "" && /^[ \t]*#[ \t]*include[ \t]*"/ {
    header = $0; sub(/^[^"]*"/, "", header); sub(/".*/, "", header)
    target = layer_of(header)
    if (target != "" && !index(allowed[own], " " target " ")) {
      printf "%s:%d: includes \"%s\" of layer %s, which layer %s does not link\n",
             FILENAME, FNR, header, target, own
      bad = 1
    }
  }
  END { exit bad }
' $(find src tests -name '*.hpp' -o -name '*.cpp' | sort) || status=1

{ grep -rnoE '[A-Za-z_0-9]+::detail\b' --include='*.hpp' --include='*.cpp' src || true; } |
  awk -F: '{ m = $1; sub(/.*\//, "", m); sub(/\.(hpp|cpp)$/, "", m); x = $3; sub(/::detail$/, "", x)
             if (x == m) next
             printf "%s:%d: names %s::detail, private to a module other than %s\n", $1, $2, x, m
             bad = 1 }
           END { exit bad }' || status=1
exit $status
