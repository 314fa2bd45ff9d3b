#!/usr/bin/env bash
# Times "karno-cli list" over a share: the returns (5,000, or the count given)
# are served by sshd on 127.0.0.1 and listed through an sshfs mount without
# attribute cache, as the shared-folder scenario mounts them, with nothing
# changed since the last listing. Needs openssh-server, sshfs, /dev/fuse and
# hyperfine. Run from the repository after a build.
set -euo pipefail
cd "$(dirname "$0")/.."
BIN="${KARNO_BIN:-$(pwd)/build/bin}"
COUNT=${1:-5000}
work="$(mktemp -d /tmp/karno-share-bench.XXXXXX)"
port=$((24000 + RANDOM % 2000))
sshd_pid=""
cleanup() {
  mountpoint -q "$work/m" 2>/dev/null && { fusermount3 -u "$work/m" 2>/dev/null || fusermount -u "$work/m"; }
  [ -n "$sshd_pid" ] && kill "$sshd_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
mkdir -p "$work/served" "$work/m" "$work/keys" /run/sshd 2>/dev/null || true
ssh-keygen -q -t ed25519 -N '' -f "$work/keys/host"
ssh-keygen -q -t ed25519 -N '' -f "$work/keys/user"
cp "$work/keys/user.pub" "$work/keys/authorized"
chmod 600 "$work/keys/authorized"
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
options="port=$port,IdentityFile=$work/keys/user,StrictHostKeyChecking=no,UserKnownHostsFile=/dev/null"
# KARNO_SHARE_CACHE=yes mounts with sshfs's own attribute cache instead.
[ "${KARNO_SHARE_CACHE:-no}" = yes ] || options+=",cache=no,attr_timeout=0,entry_timeout=0,negative_timeout=0"
sshfs -o "$options" "$(id -un)@127.0.0.1:$work/served" "$work/m"

"$BIN/bench_client_list" --write-returns "$work/served" "$COUNT"
"$BIN/karno-cli" list "$work/m" --csv >/dev/null # the index is made
hyperfine --warmup 1 --runs 5 \
  -n "karno-cli list over sshfs ($COUNT returns, none changed)" "$BIN/karno-cli list $work/m --csv > /dev/null"
