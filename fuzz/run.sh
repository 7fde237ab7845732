#!/usr/bin/env bash
# Builds the libFuzzer harnesses (build/fuzz: Clang 19 or 14, AddressSanitizer
# and UndefinedBehaviorSanitizer, -O0 as the sanitizer build, without line
# tables: the top CMakeLists.txt says why; each layer one unity unit, as in
# the sanitizer build: cold on two cores this phase took 360 s, not 389 s)
# and runs each for the given seconds on its seed corpus
# (fuzz/make_seed_corpus.sh) and its stored findings
# (fuzz/regressions/<harness>/). A finding stops the run of its harness, is
# written to build/fuzz/findings/ and fails this script; store it in
# fuzz/regressions/<harness>/ once fixed, where the replay tests of both
# test builds run it.
# QUELLIX_FUZZ_TREE names a tree configured with QUELLIX_FUZZ that holds
# the harnesses already (the sanitizer tree of scripts/test.sh, whose layers
# count edges but trace no comparisons): they are built and run there.
# The runs draw from QUELLIX_FUZZ_SEED (default 1), so a run repeats its
# exploration as far as timing allows; the timeout of one input is above the
# slowest known input of the readers (about 65 s in this build).
# The harnesses run side by side, as many at a time as there are cores
# (QUELLIX_FUZZ_JOBS sets another number): each is one process on one
# core for its seconds, so that on two cores the six harnesses take three
# rounds, not six; their lines are printed in turn once all have ended.
#   bash fuzz/run.sh [seconds] [harness ...]    (default 30 s, every harness)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/ccache_settings.sh
seconds=${1:-30}
shift || true
harnesses=("$@")
[ ${#harnesses[@]} -gt 0 ] ||
  harnesses=(gateway system_reader solution_reader witness_set_reader sample_reader
    subdivision_reader)
tree=${QUELLIX_FUZZ_TREE:-}
if [ -n "$tree" ]; then
  grep -q '^QUELLIX_FUZZ:BOOL=ON$' "$tree/CMakeCache.txt" 2>/dev/null ||
    { echo "fuzz/run.sh: $tree is no tree configured with QUELLIX_FUZZ" >&2; exit 2; }
else
  tree=build/fuzz
  cxx=
  for c in clang++-19 clang++-14 clang++; do
    if command -v "$c" >/dev/null; then cxx=$c; break; fi
  done
  [ -n "$cxx" ] || { echo "fuzz/run.sh: no clang++ to build the harnesses" >&2; exit 2; }
  cmake -S . -B "$tree" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUELLIX_SANITIZE=ON \
    -DQUELLIX_FUZZ=ON -DQUELLIX_TESTS=OFF -DQUELLIX_BENCH=OFF -DQUELLIX_UNITY_LIBRARY_BATCH=128 \
    -DCMAKE_CXX_COMPILER="$cxx" \
    -DCMAKE_C_COMPILER="${cxx/clang++/clang}" "${launcher[@]}" >/dev/null
fi
cmake --build "$tree" --target "${harnesses[@]/#/fuzz_}"
bash fuzz/make_seed_corpus.sh build/fuzz/corpus >/dev/null
mkdir -p build/fuzz/findings
# fuzz_one <harness>: runs it and leaves its exit status beside its log.
fuzz_one() {
  local h=$1 log=build/fuzz/findings/$1.log status=0
  ASAN_OPTIONS=detect_leaks=1 "$tree/fuzz/fuzz_$h" -max_total_time="$seconds" \
    -seed="${QUELLIX_FUZZ_SEED:-1}" -timeout=120 -rss_limit_mb=2048 -malloc_limit_mb=512 -max_len=4096 -print_final_stats=1 \
    -artifact_prefix="build/fuzz/findings/$h-" build/fuzz/corpus/$h fuzz/regressions/$h \
    >"$log" 2>&1 || status=$?
  echo $status >"$log.status"
}
jobs=${QUELLIX_FUZZ_JOBS:-$(nproc)}
for h in "${harnesses[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
  fuzz_one "$h" &
done
wait
status=0
for h in "${harnesses[@]}"; do
  echo "--- fuzz_$h for $seconds s"
  log=build/fuzz/findings/$h.log
  if [ "$(cat "$log.status")" != 0 ]; then
    status=1
    grep -E -A20 '^==[0-9]+==|ERROR' "$log" | head -60 || true
  fi
  grep -E '^#[0-9]+[[:space:]]+(INITED|DONE)|^stat::(number_of_executed_units|peak_rss_mb)' "$log" || true
done
exit $status
