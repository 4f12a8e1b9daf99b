#!/usr/bin/env bash
# The same seeded headless races give the same "race finished:" and "results:"
# lines in the native build and in the browser build run under node.
#   same_race_test.sh NATIVE_BINARY WEB_BUILD_JS
set -euo pipefail
native=$1
web=$2
failed=0
runs=0
check() {
  local a b
  a=$(timeout 120 "$native" --headless "$@" 2>/dev/null | grep -E '^(race finished|results):' || true)
  b=$(timeout 120 node "$web" --headless "$@" 2>/dev/null | grep -E '^(race finished|results):' || true)
  runs=$((runs + 1))
  if [ -z "$a" ] || [ "$a" != "$b" ]; then
    echo "different races for $*:"
    diff <(echo "$a") <(echo "$b") || true
    [ -n "$a" ] || echo "(the native run finished no race)"
    failed=$((failed + 1))
  else
    echo "same for $*: $(echo "$a" | tr '\n' ' ')"
  fi
}
check --autopilot --scene 2 --seed 7
check --autopilot --scene 5 --seed 1
check --autopilot --scene 0 --races 3 --seed 11
echo "Browser.NodeRaceMatchesNative: $((runs - failed)) passed, $failed failed"
[ "$failed" -eq 0 ]
