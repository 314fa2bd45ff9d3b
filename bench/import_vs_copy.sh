#!/usr/bin/env bash
# Times "karno-cli import" of 500 last-year files against "cp" of the same
# files, with hyperfine. Run from the repository after a build.
set -euo pipefail
cd "$(dirname "$0")/.."
BIN=build/bin
COUNT=${1:-500}
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
mkdir -p "$WORK/last" "$WORK/imported" "$WORK/copied"
"$BIN/bench_batch_import" --write-prior-year-files "$WORK/last" "$COUNT"
hyperfine --warmup 1 --runs 5 \
  -n "karno-cli import ($COUNT files)" "$BIN/karno-cli import $WORK/last/*.D18 --to $WORK/imported --overwrite" \
  -n "cp ($COUNT files)" "cp $WORK/last/*.D18 $WORK/copied/"
