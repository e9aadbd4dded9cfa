#!/usr/bin/env bash
# Installs the Debian packages the project needs that are not installed yet.
#   install-deps.sh            what building and testing need (the data tests start their own
#                              PostgreSQL server from the postgresql package)
#   install-deps.sh --display  also a VNC server, for running the program on a machine without a
#                              screen
set -euo pipefail

packages=(
    build-essential cmake pkg-config
    qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins libqt6sql6-psql libgl-dev
    qt6-svg-dev  # renders the button pictures taken from the icon themes
    libpugixml-dev libbenchmark-dev
    postgresql postgresql-15-plpgsql-check
    fonts-wine  # the design's font, Tahoma
    xvfb openbox xdotool x11-utils  # the end-to-end test: a virtual display and a window manager
)
if [[ "${1:-}" == "--display" ]]; then
    packages+=(xauth x11vnc)
fi

missing=()
for package in "${packages[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
    [[ "$status" == "install ok installed" ]] || missing+=("$package")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing: ${missing[*]}"
sudo_cmd=()
if [[ $(id -u) -ne 0 ]]; then
    command -v sudo >/dev/null || { echo "Run as root or install sudo to install: ${missing[*]}" >&2; exit 1; }
    sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
