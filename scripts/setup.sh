#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing the launcher need.
# Skips the package manager entirely when everything is already present.
set -euo pipefail

packages=(
    cmake g++ make
    qtbase5-dev qtbase5-dev-tools qtbase5-private-dev libqt5webkit5-dev
    xvfb xauth xdotool x11-xserver-utils
    fonts-liberation2 fonts-dejavu-core fonts-wine
    time
    acl exfatprogs exfat-fuse # the tests' ACLs and exFAT stick
)

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

as_root=()
if [ "$(id -u)" -ne 0 ]; then
    as_root=(sudo)
fi
echo "Installing: ${missing[*]}"
"${as_root[@]}" apt-get update
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
