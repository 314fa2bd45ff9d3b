#!/usr/bin/env bash
# Times "karno-cli import" of last-year files against "cp" of the same files,
# with hyperfine: first into an empty folder, then with --overwrite over the
# files of the warm-up run (so the import keeps a backup of each file it
# replaces). Run from the repository after a build; the argument is the
# number of files (default 500).
set -euo pipefail
cd "$(dirname "$0")/.."
BIN=$PWD/build/bin
COUNT=${1:-500}
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
mkdir -p "$WORK/last" "$WORK/imported" "$WORK/copied"
"$BIN/bench_batch_import" --write-prior-year-files "$WORK/last" "$COUNT"
cd "$WORK"
hyperfine --warmup 1 --runs 10 --prepare 'rm -rf imported copied && mkdir imported copied' \
  -n "karno-cli import ($COUNT files, empty folder)" "$BIN/karno-cli import last/*.D18 --to imported" \
  -n "cp ($COUNT files, empty folder)" "cp last/*.D18 copied/"
hyperfine --warmup 1 --runs 5 \
  -n "karno-cli import ($COUNT files, --overwrite)" "$BIN/karno-cli import last/*.D18 --to imported --overwrite" \
  -n "cp ($COUNT files, over existing files)" "cp last/*.D18 copied/"
