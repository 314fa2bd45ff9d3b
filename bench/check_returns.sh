#!/usr/bin/env bash
# Times "karno-cli check" over 500 ordinary returns, with hyperfine. Run from
# the repository after a build.
set -euo pipefail
cd "$(dirname "$0")/.."
BIN=build/bin
COUNT=${1:-500}
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
"$BIN/bench_check_return" --write-returns "$WORK" "$COUNT"
hyperfine --warmup 1 --runs 5 \
  -n "karno-cli check ($COUNT returns)" "$BIN/karno-cli check $WORK/*.D19 > /dev/null"
