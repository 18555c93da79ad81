#!/usr/bin/env bash
# Installs what is missing, builds Linkstar and starts it in its data folder (default: club/ beside
# this script, or the folder given as an argument).
#   ./linkstar.sh [folder]                       the workstation program
#   ./linkstar.sh --web [--port 8080] [--listen 127.0.0.1] [--cert FILE --key FILE] [folder]
#                                                the members' web booking on the same data folder
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
web=false
web_args=()
data=""
while [ $# -gt 0 ]; do
    case "$1" in
    --web) web=true ;;
    --port | --listen | --cert | --key)
        [ $# -ge 2 ] || { echo "$1 needs a value" >&2; exit 2; }
        web_args+=("$1" "$2")
        shift
        ;;
    *) data="$1" ;;
    esac
    shift
done
data="${data:-$here/club}"

"$here/scripts/install-deps.sh"
cmake -S "$here" -B "$here/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
mkdir -p "$data"
data="$(cd "$data" && pwd)"
if $web; then
    cmake --build "$here/build" -j"$(nproc)" --target linkstar-web
    # The service keeps its own settings in web/ inside the data folder; on its first start it takes
    # the rules and the shared files of the workstation there. It prints the address members use.
    mkdir -p "$data/web"
    cd "$data/web"
    exec "$here/build/src/linkstar-web" --club-folder "$data" "${web_args[@]}"
fi
cmake --build "$here/build" -j"$(nproc)" --target linkstar
cd "$data"
exec "$here/build/src/linkstar"
