#!/usr/bin/env bash
# Installs the Debian packages Abonix needs to build, test and run; as root it uses apt-get,
# otherwise it names what is missing and fails.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev libgl-dev qt6-translations-l10n
  libgtest-dev libgmock-dev
  clang-format ripgrep xvfb xauth
  xdotool x11-utils x11-xkb-utils xclip
  scdoc librsvg2-bin desktop-file-utils appstream man-db dpkg-dev file
  libclang-rt-14-dev
  at-spi2-core dbus-daemon dbus-bin libglib2.0-bin
)
# at-spi2-core, dbus-daemon, dbus-bin, libglib2.0-bin: the accessibility bus, a private session
# bus and gdbus, for the tests that read what a screen reader gets.
# libclang-rt-14-dev: fuzzer/FuzzedDataProvider.h, which the fuzz replays include. The compilers
# of the timed fuzzing run (clang-14, llvm-14) are bench/fuzz.sh's to ask for.

# One query for them all: a package dpkg does not know is missing too.
installed=$(dpkg-query -W -f='${Package} ${Status}\n' "${packages[@]}" 2>/dev/null || true)
missing=()
for p in "${packages[@]}"; do
  grep -qx "$p install ok installed" <<<"$installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
else
  echo "Missing Debian packages: ${missing[*]}" >&2
  echo "Install them with: sudo apt-get install ${missing[*]}" >&2
  exit 1
fi
