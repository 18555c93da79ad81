#!/usr/bin/env bash
# Installs what is missing, builds Linkstar and starts it in its data folder (default: club/ beside
# this script, or the folder given as the first argument).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
data="${1:-$here/club}"

"$here/scripts/install-deps.sh"
cmake -S "$here" -B "$here/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$here/build" -j"$(nproc)" --target linkstar
mkdir -p "$data"
cd "$data"
exec "$here/build/src/linkstar"
