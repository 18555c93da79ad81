#!/usr/bin/env bash
# Installs what is missing, builds Linkstar and runs every test. Ends with ctest's summary.
set -euo pipefail
cd "$(dirname "$0")"

scripts/install-deps.sh
# Real printing is tested on a CUPS-PDF printer made the default one (needs root, as in CI).
if [ "$(id -u)" -eq 0 ]; then scripts/setup-printer.sh; fi
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$(nproc)"
QT_QPA_PLATFORM=offscreen ctest --test-dir build --output-on-failure -j"$(nproc)"
