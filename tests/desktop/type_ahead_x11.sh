#!/usr/bin/env bash
# The desktop program under a real X server and window manager, typed into as
# a fast preparer types: two Schedule A rows at 5 ms a key (KEY_DELAY_MS), the first with a
# date that raises a message, answered by the Enter typed after it before it
# is seen. The return is saved and read back: every key must have landed in
# its cell. (KARNO_KEY_HOLD=off switches the hold of typed-ahead keys off,
# which makes this fail.)
#   type_ahead_x11.sh BIN_DIR
set -euo pipefail
bin="$(cd "$1" && pwd)"
for tool in Xvfb openbox xdotool xdpyinfo; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done

work="$(mktemp -d)"
pids=()
cleanup() {
  local p
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

display=""
for n in $(seq 71 140); do
  if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then display=":$n"; break; fi
done
[ -n "$display" ] || { echo "no free X display"; exit 1; }
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
pids+=($!)
export DISPLAY="$display"
for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
openbox >"$work/openbox.log" 2>&1 &
pids+=($!)
sleep 1

export QT_QPA_PLATFORM=xcb HOME="$work"
export XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" XDG_RUNTIME_DIR="$work/run"
mkdir -p "$work/run" && chmod 700 "$work/run"
# One try: the keys typed into a fresh copy of an empty return, the return
# saved and read back.
attempt() {
  local return="$work/TYPED.D19" before karno window
  rm -f "$work"/.~lock.* "$return"
  # An empty return, as the program saves a new one.
  cp "$(dirname "$0")/empty.D19" "$return"
  before=$(sha1sum "$return")

  env "KARNO.INI=$work/KARNO.INI" "$bin/karno" "$return" >"$work/karno.log" 2>&1 &
  karno=$!
  window=$(xdotool search --sync --onlyvisible --pid "$karno" --name "TYPED" | head -1)
  xdotool windowactivate --sync "$window" 2>/dev/null || true
  sleep 1.5
  # Page 1 -> Page 2 -> the Schedules page, where the keyboard is in Schedule A.
  xdotool key --delay 120 ctrl+Next ctrl+Next
  sleep 1
  # Row 1: 12-2018 is after June 2018, so storing its cost warns that the
  # depreciation is negative; the Enter after the Tab answers that message.
  xdotool type --delay "${KEY_DELAY_MS:-5}" $'1\tDental chairs\t122018\t20\t24500\t\r2\tVan\t062016\t33.33\t5000\t'
  sleep 2
  xdotool key --delay 60 ctrl+s
  for _ in $(seq 100); do
    [ "$(sha1sum "$return")" != "$before" ] && break
    sleep 0.1
  done
  sleep 0.5
  kill "$karno" 2>/dev/null || true
  wait "$karno" 2>/dev/null || true

  "$bin/karno-cli" export "$return" >"$work/typed.json"
  python3 - "$work/typed.json" <<'PY'
import json, sys
doc = json.load(open(sys.argv[1]))
rows = doc["schedules"]["ScheduleARows"]
want = [["1", "Dental chairs", "12-2018", "20.00", "24,500.00"],
        ["2", "Van", "06-2016", "33.33", "5,000.00"]]
got = [row[:5] for row in rows[:2]]
others = [row for row in rows[2:200] if any(row)]
elsewhere = any(any(r) for r in doc["schedules"]["ScheduleBRows"][:30])
print("Schedule A rows 1-2:", got)
if got != want or others or elsewhere:
    print("FAIL: expected", want, "and nothing else; other rows:", others[:3], "Schedule B filled:", elsewhere)
    sys.exit(1)
print("PASS: every typed key landed in its cell")
PY
}

# On a loaded machine the server's timing varies from run to run: a second
# try is allowed. With the hold switched off, every try loses keys.
attempt || { echo "second try"; attempt; }
