#!/usr/bin/env python3
"""Fault-injection sweep of karno-cli's writing commands.

Runs each command once cleanly to learn how often it makes each system call
and what it writes, then again with strace failing the K-th call of one
system call with one error, for every K up to a cap. After each trial the
targets are compared with what they held before and with the clean run's
output, and the folder is searched for temporaries and broken backups.

    bench/fault_sweep.py build/bin/karno-cli [--cap N]

Prints one table line per command and error: trials, the outcomes, and the
faults (a mixed or partial target, exit 0 with the old bytes, a hang).
"""
import argparse
import collections
import os
import re
import shutil
import subprocess
import sys
import tempfile

SYSCALLS = ["openat", "read", "write", "fdatasync", "fsync", "syncfs", "close", "rename", "linkat",
            "mkdirat", "newfstatat", "statx", "getdents64", "unlink", "flock"]
ERRORS = ["EIO", "ENOSPC", "EXDEV"]
TEMPORARY = re.compile(r"\.[A-Za-z0-9]{6}$")
HERE = os.path.dirname(os.path.abspath(__file__))
SAMPLE = os.path.join(HERE, "..", ".ci", "sample-client.D19")
ASSETS = os.path.join(HERE, "..", "tests", "data", "assets", "assets_comma.csv")


def read(path):
    try:
        with open(path, "rb") as f:
            return f.read()
    except OSError:
        return None


def setup(folder, command):
    """Lays out the folder for one trial; returns (args, targets)."""
    os.makedirs(folder)
    old = read(SAMPLE).replace(b'"Scratch"', b'"OldCopy"', 1)
    if command == "recalc":
        shutil.copy(SAMPLE, os.path.join(folder, "IN.D19"))
        with open(os.path.join(folder, "X.D19"), "wb") as f:
            f.write(old)
        return ["recalc", "IN.D19", "-o", "X.D19"], ["X.D19"]
    if command == "import":
        os.makedirs(os.path.join(folder, "src"))
        os.makedirs(os.path.join(folder, "out"))
        names = []
        for i in range(5):
            shutil.copy(SAMPLE, os.path.join(folder, "src", f"C{i}.D19"))
            with open(os.path.join(folder, "out", f"C{i}.D19"), "wb") as f:
                f.write(old)
            names.append(f"out/C{i}.D19")
        return ["import"] + [f"src/C{i}.D19" for i in range(5)] + ["--to", "out", "--overwrite"], names
    if command == "import-assets":
        with open(os.path.join(folder, "X.D19"), "wb") as f:
            f.write(old)
        return ["import-assets", ASSETS, "--return", "X.D19", "--location", "1", "--skip-bad"], ["X.D19"]
    raise ValueError(command)


def run(cli, folder, args, inject=None):
    cmd = [cli] + args
    if inject:
        cmd = ["strace", "-f", "-qq", "-o", "/dev/null", "-e", "trace=" + inject[0],
               "-e", f"inject={inject[0]}:error={inject[1]}:when={inject[2]}"] + cmd
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    try:
        done = subprocess.run(cmd, cwd=folder, env=env, capture_output=True, timeout=30)
        return done.returncode, done.stderr.decode(errors="replace")
    except subprocess.TimeoutExpired:
        return "hang", ""


def counts(cli, command, scratch):
    folder = os.path.join(scratch, "count-" + command)
    args, _ = setup(folder, command)
    log = os.path.join(scratch, "count.txt")
    subprocess.run(["strace", "-f", "-c", "-o", log, cli] + args, cwd=folder, capture_output=True,
                   env=dict(os.environ, QT_QPA_PLATFORM="offscreen"))
    found = {}
    for line in open(log):
        parts = line.split()
        if parts and parts[-1] in SYSCALLS:
            found[parts[-1]] = int(parts[3])
    return found


def classify(folder, targets, old, new, code):
    faults = []
    states = []
    for t in targets:
        got = read(os.path.join(folder, t))
        state = "new" if got == new[t] else "old" if got == old else "missing" if got is None else "mixed"
        states.append(state)
        if state in ("mixed", "missing"):
            faults.append(f"{t} {state}")
    if code == 0 and "old" in states:
        faults.append("exit 0 with old bytes")
    for root, _, files in os.walk(folder):
        for name in files:
            path = os.path.join(root, name)
            if "Backups" in root and read(path) not in (old, read(SAMPLE)) and all(read(path) != n for n in new.values()):
                faults.append("partial backup " + name)
    outcome = f"exit {code}, " + ("all new" if set(states) == {"new"} else "all old" if set(states) == {"old"}
                                  else "some new")
    return outcome, faults


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("cli")
    parser.add_argument("--cap", type=int, default=12, help="at most this many K per system call")
    parser.add_argument("--commands", default="recalc,import,import-assets")
    options = parser.parse_args()
    cli = os.path.abspath(options.cli)
    scratch = tempfile.mkdtemp(prefix="fault-sweep-")
    old = read(SAMPLE).replace(b'"Scratch"', b'"OldCopy"', 1)
    total_faults = 0
    for command in options.commands.split(","):
        clean = os.path.join(scratch, "clean-" + command)
        args, targets = setup(clean, command)
        code, err = run(cli, clean, args)
        if code != 0:
            sys.exit(f"{command}: the clean run failed: {err}")
        new = {t: read(os.path.join(clean, t)) for t in targets}
        calls = counts(cli, command, scratch)
        for error in ERRORS:
            outcomes = collections.Counter()
            faults = []
            trials = 0
            for syscall, n in sorted(calls.items()):
                ks = sorted(set(range(1, min(n, options.cap) + 1)) | {n})
                for k in ks:
                    trials += 1
                    folder = os.path.join(scratch, f"t{trials}-{command}-{error}")
                    args, targets = setup(folder, command)
                    code, err = run(cli, folder, args, (syscall, error, k))
                    if code == "hang":
                        faults.append(f"{syscall}#{k}: hang")
                        continue
                    outcome, found = classify(folder, targets, old, new, code)
                    temporaries = [f for _, _, fs in os.walk(folder) for f in fs if TEMPORARY.search(f)
                                   and not f.endswith(".D19")]
                    if temporaries:
                        outcome += ", temporaries left"
                    outcomes[outcome] += 1
                    faults += [f"{syscall}#{k}: {f}" for f in found]
                    shutil.rmtree(folder, ignore_errors=True)
            total_faults += len(faults)
            print(f"{command:14} {error:7} trials {trials:4}  " + "; ".join(
                f"{o}: {c}" for o, c in sorted(outcomes.items())) + f"  faults: {len(faults)}")
            for f in faults[:10]:
                print("    " + f)
    shutil.rmtree(scratch, ignore_errors=True)
    return 1 if total_faults else 0


if __name__ == "__main__":
    sys.exit(main())
