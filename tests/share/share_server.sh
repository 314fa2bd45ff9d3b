# Sourced by the scripts that need a folder served by sshd on 127.0.0.1 and
# mounted with sshfs, as a file server and its clients would see it.
#   share_start WORK            serves WORK/served (keys and logs in WORK)
#   share_mount WORK MOUNT      mounts it at MOUNT, with no attribute or
#                               directory cache unless KARNO_SHARE_CACHE=yes
#   share_stop MOUNT...         unmounts, then stops sshd
# Needs openssh-server, sshfs and /dev/fuse.

share_sshd_pid=""
share_port=$((22000 + RANDOM % 4000))

share_start() {
  local work="$1"
  mkdir -p "$work/served" "$work/keys"
  mkdir -p /run/sshd 2>/dev/null || true
  ssh-keygen -q -t ed25519 -N '' -f "$work/keys/host"
  ssh-keygen -q -t ed25519 -N '' -f "$work/keys/user"
  cp "$work/keys/user.pub" "$work/keys/authorized"
  chmod 600 "$work/keys/authorized"
  cat >"$work/sshd_config" <<CONFIG
Port $share_port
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
  share_sshd_pid="$(cat "$work/sshd.pid")"
}

share_mount() {
  local work="$1" mount="$2"
  local options="port=$share_port,IdentityFile=$work/keys/user,StrictHostKeyChecking=no,UserKnownHostsFile=/dev/null"
  # Without a cache each machine sees the other's changes at once, as on a
  # file server (sshfs caches attributes for 20 s by default).
  [ "${KARNO_SHARE_CACHE:-no}" = yes ] || options+=",cache=no,attr_timeout=0,entry_timeout=0,negative_timeout=0"
  mkdir -p "$mount"
  sshfs -o "$options" "$(id -un)@127.0.0.1:$work/served" "$mount"
}

share_stop() {
  local m
  for m in "$@"; do
    mountpoint -q "$m" 2>/dev/null && { fusermount3 -u "$m" 2>/dev/null || fusermount -u "$m" 2>/dev/null || umount "$m"; }
  done
  [ -n "$share_sshd_pid" ] && kill "$share_sshd_pid" 2>/dev/null || true
}
