#!/usr/bin/env bash
# Set up, build and run KARNO on a Debian 12 machine.
#   ./karno.sh run    install what is missing, build, start the desktop program
#   ./karno.sh test   install what is missing, build, run the whole test suite
#   ./karno.sh build  install what is missing and build only
set -euo pipefail
cd "$(dirname "$0")"

PACKAGES=(build-essential cmake ninja-build pkg-config qt6-base-dev
  fonts-liberation2 fonts-dejavu-core xvfb xauth poppler-utils
  libzint-dev libpoppler-qt6-dev zbar-tools libbenchmark-dev libquazip1-qt6-dev)

install_missing() {
  local missing=()
  for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

build() {
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build build
}

cmd="${1:-}"
case "$cmd" in
  run)
    install_missing
    build
    exec build/bin/karno
    ;;
  test)
    install_missing
    build
    cd build
    QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)"
    ;;
  build)
    install_missing
    build
    ;;
  *)
    echo "usage: $0 run|test|build" >&2
    exit 2
    ;;
esac
