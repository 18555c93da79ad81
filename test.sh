#!/usr/bin/env bash
# Installs what is missing, builds Linkstar and runs every test twice: first built with clang under
# AddressSanitizer and UndefinedBehaviorSanitizer, followed by a bounded run of the fuzz targets of
# the data files (LINKSTAR_FUZZ_SECONDS each, 60 by default), then in the normal build. Any failed
# test, fuzz finding or sanitizer report of any process fails the run. Ends with ctest's summary.
set -euo pipefail
cd "$(dirname "$0")"

scripts/install-deps.sh
# Real printing is tested on a CUPS-PDF printer made the default one (needs root, as in CI).
if [ "$(id -u)" -eq 0 ]; then scripts/setup-printer.sh; fi
jobs=$(nproc)

CC=clang CXX=clang++ cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DLINKSTAR_FUZZ=ON -DLINKSTAR_BENCH=OFF
cmake --build build-asan -j"$jobs"
rm -rf build-asan/sanitizer-reports
mkdir -p build-asan/sanitizer-reports
sanitized=0
QT_QPA_PLATFORM=offscreen ctest --test-dir build-asan --output-on-failure -j"$jobs" || sanitized=1
scripts/run-fuzzers.sh build-asan "${LINKSTAR_FUZZ_SECONDS:-60}" || sanitized=1
if compgen -G "build-asan/sanitizer-reports/*" >/dev/null; then
    echo "Sanitizer reports:"
    cat build-asan/sanitizer-reports/*
    sanitized=1
fi
if [ "$sanitized" -ne 0 ]; then
    echo "The run under the sanitizers failed."
    exit 1
fi

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$jobs"
QT_QPA_PLATFORM=offscreen ctest --test-dir build --output-on-failure -j"$jobs"
