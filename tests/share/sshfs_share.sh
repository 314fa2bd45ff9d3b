#!/usr/bin/env bash
# A shared folder as two machines see it: a folder served by sshd on
# 127.0.0.1 and mounted twice with sshfs, then the shared-folder test run over
# the two mounts.  Needs openssh-server, sshfs and /dev/fuse.
#   tests/share/sshfs_share.sh BUILD_DIR
set -euo pipefail
build="$(cd "${1:-build}" && pwd)"
work="$(mktemp -d /tmp/karno-share.XXXXXX)"
port=$((22000 + RANDOM % 2000))
sshd_pid=""

cleanup() {
  for m in "$work/a" "$work/b"; do
    mountpoint -q "$m" 2>/dev/null && { fusermount3 -u "$m" 2>/dev/null || fusermount -u "$m" 2>/dev/null || umount "$m"; }
  done
  [ -n "$sshd_pid" ] && kill "$sshd_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

mkdir -p "$work/served" "$work/a" "$work/b" "$work/keys"
ssh-keygen -q -t ed25519 -N '' -f "$work/keys/host"
ssh-keygen -q -t ed25519 -N '' -f "$work/keys/user"
cp "$work/keys/user.pub" "$work/keys/authorized"
chmod 600 "$work/keys/authorized"
mkdir -p /run/sshd 2>/dev/null || true
cat >"$work/sshd_config" <<CONFIG
Port $port
ListenAddress 127.0.0.1
HostKey $work/keys/host
PidFile $work/sshd.pid
AuthorizedKeysFile $work/keys/authorized
PasswordAuthentication no
KbdInteractiveAuthentication no
UsePAM no
StrictModes no
Subsystem sftp internal-sftp
CONFIG
/usr/sbin/sshd -f "$work/sshd_config" -E "$work/sshd.log"
for _ in $(seq 50); do [ -s "$work/sshd.pid" ] && break; sleep 0.1; done
sshd_pid="$(cat "$work/sshd.pid")"

# No attribute or directory cache: each machine sees the other's changes at
# once, as on a file server (sshfs caches them for 20 s by default).
options="port=$port,IdentityFile=$work/keys/user,StrictHostKeyChecking=no,UserKnownHostsFile=/dev/null"
options+=",cache=no,attr_timeout=0,entry_timeout=0,negative_timeout=0"
for m in a b; do
  sshfs -o "$options" "$(id -un)@127.0.0.1:$work/served" "$work/$m"
done

KARNO_SHARE_A="$work/a" KARNO_SHARE_B="$work/b" QT_QPA_PLATFORM=offscreen \
  "$build/bin/core_test_shared_folder" -v1

# What the steps of a save did over the mount, for the record.
if [ -n "${KARNO_SHARE_TRACE:-}" ] && command -v strace >/dev/null; then
  cp "$work/a/versions.D19" "$work/a/trace.D19"
  strace -f -e trace=openat,rename,fsync,fdatasync,syncfs,linkat,flock,mkdirat -o "$KARNO_SHARE_TRACE" \
    "$build/bin/karno-cli" recalc "$work/a/other.D19" -o "$work/a/trace.D19" || true
fi
