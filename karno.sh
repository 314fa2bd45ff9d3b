#!/usr/bin/env bash
# Set up, build and run KARNO on a Debian 12 machine.
#   ./karno.sh run    install what is missing, build, start the desktop program
#   ./karno.sh test   install what is missing, build, run the whole test suite
#                     and the shared-folder test over two sshfs mounts,
#                     then build the fuzz harnesses, run each over its seeds,
#                     and fuzz each for KARNO_CI_FUZZ_SECONDS (default 60)
#   ./karno.sh build  install what is missing and build only
#   ./karno.sh package  build build/karno_<version>_<arch>.deb and check it
#                       with lintian, desktop-file-validate and appstreamcli
#   ./karno.sh fuzz [SECONDS]  build the fuzz harnesses and run each for
#                     SECONDS (default 60), two at a time
#   ./karno.sh fuzz-check  build the fuzz harnesses and run each over its
#                     seed corpus once
set -euo pipefail
cd "$(dirname "$0")"

PACKAGES=(build-essential cmake ninja-build pkg-config qt6-base-dev
  fonts-liberation2 fonts-dejavu-core xvfb xauth poppler-utils
  libzint-dev libpoppler-qt6-dev zbar-tools libbenchmark-dev
  clang-14 libclang-rt-14-dev libcups2-dev
  libquazip1-qt6-dev libxcb1-dev openbox xdotool x11-utils)
# The shared-folder test serves a folder through sshd and mounts it twice.
SHARE_PACKAGES=(openssh-server sshfs)
# Only the package step needs these: lintian alone brings some 120 Debian
# packages (16 MB to download), so the test path does without them.
PACKAGE_TOOLS=(dpkg-dev lintian desktop-file-utils appstream)

install_missing() {
  local missing=()
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# The package and the checks a Debian package must pass; errors fail the step.
package() {
  (cd build && cpack -G DEB >/dev/null)
  local deb
  deb="build/karno_$(sed -n 's/^project(karno VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)_$(dpkg --print-architecture).deb"
  [ -f "$deb" ] || { echo "package not found: $deb" >&2; exit 1; }
  lintian --fail-on error "$deb"
  desktop-file-validate packaging/example.orlinde.karno.desktop
  appstreamcli validate --no-net build/packaging/example.orlinde.karno.metainfo.xml
  echo "$deb"
}

build() {
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build build
}

# The readers' fuzz harnesses, under AddressSanitizer and
# UndefinedBehaviorSanitizer, in their own clang build of the core.
build_fuzz() {
  cmake -S fuzz -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++-14 >/dev/null
  cmake --build build-fuzz
}

fuzz_harnesses() {
  local h
  for h in build-fuzz/fuzz_*; do
    if [ -f "$h" ] && [ -x "$h" ]; then basename "$h"; fi
  done
}

# Each harness over its seed corpus once: a reader that crashes on a real
# file fails the run.
check_fuzz_corpus() {
  local h
  for h in $(fuzz_harnesses); do
    QT_QPA_PLATFORM=offscreen "build-fuzz/$h" -runs=0 "fuzz/corpus/${h#fuzz_}" 2>"build-fuzz/$h.log" ||
      { cat "build-fuzz/$h.log" >&2; echo "$h failed on its corpus" >&2; return 1; }
  done
  echo "fuzz corpus: every harness read its seeds"
}

# Runs every harness for $1 seconds, two at a time, keeping what they find
# in build-fuzz/findings; with $2 = strict, a harness that finds a fault fails
# the run. Ends with each harness's executions and coverage.
run_fuzz() {
  local seconds="$1" strict="${2:-}" h failed=0
  mkdir -p build-fuzz/findings
  for h in $(fuzz_harnesses); do
    mkdir -p "build-fuzz/findings/$h"
    echo "$h: ${seconds}s"
    (QT_QPA_PLATFORM=offscreen nice -n 10 "build-fuzz/$h" -max_total_time="$seconds" -timeout=30 \
      -rss_limit_mb=4096 -artifact_prefix="build-fuzz/findings/$h/" -print_final_stats=1 \
      "build-fuzz/findings/$h" "fuzz/corpus/${h#fuzz_}" >"build-fuzz/$h.log" 2>&1 ||
      { echo "$h: FOUND A FAULT, see build-fuzz/$h.log"; touch "build-fuzz/$h.fault"; }) &
    while [ "$(jobs -rp | wc -l)" -ge 2 ]; do wait -n || true; done
  done
  wait
  for h in $(fuzz_harnesses); do
    echo "$h: $(grep -E 'stat::number_of_executed_units' "build-fuzz/$h.log" | tr -s ' ' || echo 'no stats')," \
      "$(grep -oE 'cov: [0-9]+ ft: [0-9]+' "build-fuzz/$h.log" | tail -1 || echo 'no coverage')"
    if [ -f "build-fuzz/$h.fault" ]; then
      failed=1
      rm -f "build-fuzz/$h.fault"
      [ -n "$strict" ] && tail -40 "build-fuzz/$h.log" >&2
    fi
  done
  if [ -n "$strict" ] && [ "$failed" -ne 0 ]; then
    echo "fuzzing found a fault" >&2
    return 1
  fi
}

cmd="${1:-}"
case "$cmd" in
  run)
    install_missing "${PACKAGES[@]}"
    build
    exec build/bin/karno
    ;;
  test)
    install_missing "${PACKAGES[@]}"
    build
    (cd build && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)")
    install_missing "${SHARE_PACKAGES[@]}"
    tests/share/sshfs_share.sh build
    build_fuzz
    check_fuzz_corpus
    # Long enough for each harness to get past its seeds into inputs of its own.
    run_fuzz "${KARNO_CI_FUZZ_SECONDS:-60}" strict
    ;;
  fuzz-check)
    install_missing "${PACKAGES[@]}"
    build_fuzz
    check_fuzz_corpus
    ;;
  fuzz)
    install_missing "${PACKAGES[@]}"
    build_fuzz
    run_fuzz "${2:-60}"
    ;;
  build)
    install_missing "${PACKAGES[@]}"
    build
    ;;
  package)
    install_missing "${PACKAGES[@]}" "${PACKAGE_TOOLS[@]}"
    build
    package
    ;;
  *)
    echo "usage: $0 run|test|build|package|fuzz [SECONDS]|fuzz-check" >&2
    exit 2
    ;;
esac
