# Sourced by the scratch-tree tests of the checking scripts: fail counts a
# failed case, expect runs the checker named by $checker (a script below
# the scratch tree) and compares its status and output with a case's.
failures=0
fail() { echo "FAILED: $*"; failures=$((failures + 1)); }
# expect <status> [<text the output must hold>]
expect() {
  local status=0 out
  out=$(bash "$checker" 2>&1) || status=$?
  [ "$status" -eq "$1" ] || fail "check gave status $status, expected $1: $out"
  if [ $# -gt 1 ] && ! grep -qF -- "$2" <<<"$out"; then fail "check output lacks '$2': $out"; fi
}
