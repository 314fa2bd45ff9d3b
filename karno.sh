#!/usr/bin/env bash
# Set up, build and run KARNO on a Debian 12 machine.
#   ./karno.sh run    install what is missing, build, start the desktop program
#   ./karno.sh test   install what is missing, build, run the whole test suite
#   ./karno.sh build  install what is missing and build only
#   ./karno.sh package  build build/karno_<version>_<arch>.deb and check it
#                       with lintian, desktop-file-validate and appstreamcli
set -euo pipefail
cd "$(dirname "$0")"

PACKAGES=(build-essential cmake ninja-build pkg-config qt6-base-dev
  fonts-liberation2 fonts-dejavu-core xvfb xauth poppler-utils
  libzint-dev libpoppler-qt6-dev zbar-tools libbenchmark-dev)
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
    cd build
    QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)"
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
    echo "usage: $0 run|test|build|package" >&2
    exit 2
    ;;
esac
