#!/usr/bin/env bash
# A shared folder as two machines see it: a folder served by sshd on
# 127.0.0.1 and mounted twice with sshfs, then the shared-folder test run over
# the two mounts.  Needs openssh-server, sshfs and /dev/fuse.
#   tests/share/sshfs_share.sh BUILD_DIR
set -euo pipefail
build="$(cd "${1:-build}" && pwd)"
work="$(mktemp -d /tmp/karno-share.XXXXXX)"
. "$(dirname "$0")/share_server.sh"

cleanup() {
  share_stop "$work/a" "$work/b"
  rm -rf "$work"
}
trap cleanup EXIT

share_start "$work"
share_mount "$work" "$work/a"
share_mount "$work" "$work/b"

KARNO_SHARE_A="$work/a" KARNO_SHARE_B="$work/b" QT_QPA_PLATFORM=offscreen \
  "$build/bin/core_test_shared_folder" -v1

# What the steps of a save did over the mount, for the record.
if [ -n "${KARNO_SHARE_TRACE:-}" ] && command -v strace >/dev/null; then
  cp "$work/a/versions.D19" "$work/a/trace.D19"
  strace -f -e trace=openat,rename,fsync,fdatasync,syncfs,linkat,flock,mkdirat -o "$KARNO_SHARE_TRACE" \
    "$build/bin/karno-cli" recalc "$work/a/other.D19" -o "$work/a/trace.D19" || true
fi
