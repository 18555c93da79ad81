#!/usr/bin/env bash
# Installs the Debian packages Linkstar needs to build, run and test, and only those that are missing.
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config ccache
    qt6-base-dev qt6-base-dev-tools qt6-charts-dev libqt6opengl6-dev libgl-dev
    libbenchmark-dev clang clang-format libclang-rt-14-dev
    fonts-liberation
    cups cups-client cups-bsd printer-driver-cups-pdf poppler-utils
    python3 python3-aiosmtpd
    xvfb xauth
    qt6-httpserver-dev qt6-websockets-dev libsodium-dev
    chromium chromium-driver python3-selenium wrk openssl
    qtkeychain-qt6-dev dbus-bin gnome-keyring
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

sudo=""
if [ "$(id -u)" -ne 0 ]; then
    sudo="sudo"
fi
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
