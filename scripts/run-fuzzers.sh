#!/usr/bin/env bash
# Runs the fuzz target of each data file (in memory) and of the opening of a data set (fuzz_open, on
# files) for a bounded time each, starting from the seed inputs (written
# afresh by helper_fuzzseeds), the kept corpus and the regression inputs in tests/reliability/data/.
# A crash, a sanitizer report, a leak or an input that runs over 10 s fails the run; the input that
# did it is left in <build>/fuzz-findings/<name>/ and belongs, once fixed, in
# tests/reliability/data/fuzz-regressions/<name>/, which the normal test suite replays.
#   scripts/run-fuzzers.sh <build folder> [seconds per target] [--merge]
# --merge adds the inputs that found new paths to the kept corpus (tests/reliability/data/fuzz-corpus/).
set -euo pipefail

build=$(cd "$1" && pwd)
seconds=${2:-60}
merge=${3:-}
root=$(cd "$(dirname "$0")/.." && pwd)
data=$root/tests/reliability/data
work=$build/fuzz-work
findings=$build/fuzz-findings

export ASAN_OPTIONS=malloc_context_size=5
export LSAN_OPTIONS=suppressions=$root/tests/reliability/sanitizers/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

rm -rf "$work" "$findings"
mkdir -p "$work/seeds"
"$build/tests/helper_fuzzseeds" "$work/seeds" >/dev/null

status=0
for name in tset members resbook carts rtimes open; do
    corpus=$work/corpus/$name
    mkdir -p "$corpus" "$findings/$name"
    inputs=("$corpus" "$work/seeds/$name")
    for kept in "$data/fuzz-corpus/$name" "$data/fuzz-regressions/$name"; do
        if [ -d "$kept" ]; then
            inputs+=("$kept")
        fi
    done
    log=$work/$name.log
    if "$build/tests/fuzz_$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=16384 \
        -print_final_stats=1 -artifact_prefix="$findings/$name/" "${inputs[@]}" >"$log" 2>&1; then
        runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
        echo "fuzz_$name: $runs inputs in $seconds s, no finding"
    else
        echo "fuzz_$name: FAILED (inputs kept in $findings/$name/)"
        tail -n 80 "$log"
        status=1
    fi
    if [ "$merge" = "--merge" ] && [ $status -eq 0 ]; then
        mkdir -p "$data/fuzz-corpus/$name"
        "$build/tests/fuzz_$name" -merge=1 -max_len=16384 "$data/fuzz-corpus/$name" "$corpus" "$work/seeds/$name" \
            >"$work/$name.merge.log" 2>&1
    fi
done
exit $status
