#!/usr/bin/env bash
# Times "karno-cli list" over a share: the returns (5,000, or the count given)
# are served by sshd on 127.0.0.1 and listed through an sshfs mount without
# attribute cache, as the shared-folder scenario mounts them, with nothing
# changed since the last listing. Needs openssh-server, sshfs, /dev/fuse and
# hyperfine. KARNO_SHARE_CACHE=yes mounts with sshfs's attribute cache, as a
# share is usually mounted. Run from the repository after a build.
set -euo pipefail
cd "$(dirname "$0")/.."
BIN="${KARNO_BIN:-$(pwd)/build/bin}"
COUNT=${1:-5000}
work="$(mktemp -d /tmp/karno-share-bench.XXXXXX)"
. tests/share/share_server.sh
cleanup() {
  share_stop "$work/m"
  rm -rf "$work"
}
trap cleanup EXIT
share_start "$work"
share_mount "$work" "$work/m"

"$BIN/bench_client_list" --write-returns "$work/served" "$COUNT"
"$BIN/karno-cli" list "$work/m" --csv >/dev/null # the index is made
hyperfine --warmup 1 --runs 5 \
  -n "karno-cli list over sshfs ($COUNT returns, none changed)" "$BIN/karno-cli list $work/m --csv > /dev/null"
