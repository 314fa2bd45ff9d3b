#!/usr/bin/env bash
# Times "karno-cli list" over 500 full returns in ten subfolders, with
# hyperfine. Run from the repository after a build.
set -euo pipefail
cd "$(dirname "$0")/.."
BIN=build/bin
COUNT=${1:-500}
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
"$BIN/bench_client_list" --write-returns "$WORK" "$COUNT"
hyperfine --warmup 1 --runs 5 \
  -n "karno-cli list ($COUNT returns)" "$BIN/karno-cli list $WORK --csv > /dev/null"
