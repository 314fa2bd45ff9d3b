#!/usr/bin/env bash
# Times "karno-cli list" over 500 full returns (or the count given) in ten
# subfolders, with hyperfine, reading every return and then with nothing
# changed since the last listing. Run from the repository after a build.
set -euo pipefail
cd "$(dirname "$0")/.."
BIN=build/bin
COUNT=${1:-500}
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
"$BIN/bench_client_list" --write-returns "$WORK" "$COUNT"
# Every return read (no index yet), then nothing changed since the last
# listing (the index beside the folder answers).
hyperfine --warmup 1 --runs 5 \
  --prepare "rm -f $WORK/.karno-list-index" \
  -n "karno-cli list ($COUNT returns, every one read)" "$BIN/karno-cli list $WORK --csv > /dev/null"
hyperfine --warmup 1 --runs 5 \
  -n "karno-cli list ($COUNT returns, none changed)" "$BIN/karno-cli list $WORK --csv > /dev/null"
