#!/usr/bin/env bash
# The map docs/ARCHITECTURE.md kept a map: fails, naming what is over, when
# the map runs past map_budget lines, when the section of a layer (the
# "## <folder>" heading of a folder that src/CMakeLists.txt makes a layer,
# up to its last line before the next "## " heading) runs past
# section_budget lines, or when a layer has no section. A decision's story
# goes into the header of the module it concerns; the map keeps a line.
#   bash scripts/check_architecture.sh
set -euo pipefail
cd "$(dirname "$0")/.."
map=docs/ARCHITECTURE.md
map_budget=600
section_budget=40

[ -f "$map" ] || { echo "$map: missing"; exit 1; }
# The folders of the quellix_layer(<folder> ...) calls, one a line.
layers=$(tr '\n' ' ' < src/CMakeLists.txt | grep -o 'quellix_layer([^)]*)' |
  sed -e 's/quellix_layer(//' -e 's/)//' | awk '{ print $1 }')

awk -v layers="$layers" -v map_budget=$map_budget -v section_budget=$section_budget '
  BEGIN { n = split(layers, names, "\n"); for (i = 1; i <= n; ++i) layer[names[i]] = 1 }
  function finish() {
    if (section == "") return
    seen[section] = 1
    if (last - start + 1 > section_budget) {
      printf "%s: the section \"## %s\" (line %d) has %d lines, over its budget of %d\n",
             FILENAME, section, start, last - start + 1, section_budget
      failed = 1
    }
    section = ""
  }
  /^## / { finish(); name = substr($0, 4); sub(/[ \t]+$/, "", name)
           if (name in layer) { section = name; start = FNR } }
  /[^ \t]/ { last = FNR }
  END {
    finish()
    if (FNR > map_budget) {
      printf "%s: %d lines, over the map budget of %d\n", FILENAME, FNR, map_budget
      failed = 1
    }
    for (i = 1; i <= n; ++i)
      if (names[i] != "" && !(names[i] in seen)) {
        printf "%s: no section \"## %s\" for the layer %s/\n", FILENAME, names[i], names[i]
        failed = 1
      }
    exit failed
  }' "$map"
