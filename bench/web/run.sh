#!/usr/bin/env bash
# The web booking service under load, on loopback only, each run bounded in time:
#   bench/web/run.sh [build folder]    (default: build-rel)
# 1. The maximal data set (32767 members, 32767 bookings, 2000 dated records): the day page of a
#    signed-in member at 64 connections against the smallest static route, in the same run.
# 2. Booking and cancelling by 16 members at once, on a data set with room to append (resbook.txt
#    cannot grow past 32767 records): afterwards resbook.txt is checked, no booking lost or doubled.
# 3. The service's peak resident memory.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="$(cd "${1:-$here/../../build-rel}" && pwd)"
seconds="${WEBBENCH_SECONDS:-10}"
work="$(mktemp -d /tmp/webbench.XXXXXX)"
server=""
cleanup() {
    [ -n "$server" ] && kill "$server" 2>/dev/null && wait "$server" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

# start <club folder> <members>: readies the data set, starts the service, signs the members in.
start() {
    local club="$1" count="$2"
    "$build/bench/webbench_prepare" "$club" "$club/web" "$count" >"$work/prepared"
    day="$(awk '$1 == "DAY" {print $2}' "$work/prepared")"
    (cd "$club/web" && exec "$build/src/linkstar-web" --port 0 >"$work/service.log") &
    server=$!
    for _ in $(seq 50); do
        grep -q "^Linkstar web booking" "$work/service.log" 2>/dev/null && break
        sleep 0.1
    done
    base="$(sed -n 's|.* at \(http://127.0.0.1:[0-9]*\)/$|\1|p' "$work/service.log" | head -1)"
    : >"$work/members"
    while read -r _ code time; do
        local cookie token
        cookie="$(curl -s -o /dev/null -D - -d "member=$code&pin=1234" "$base/signin" |
            sed -n 's/^Set-Cookie: \([^;]*\);.*/\1/p')"
        token="$(curl -s -H "Cookie: $cookie" "$base/days" | sed -n 's/.*name="token" value="\([0-9a-f]*\)".*/\1/p' | head -1)"
        echo "$cookie $token $day $time" >>"$work/members"
    done < <(grep '^MEMBER' "$work/prepared")
}

stop() {
    echo "Peak resident memory: $(awk '/VmHWM/ {printf "%.1f MiB", $2 / 1024}' /proc/$server/status)"
    kill "$server"
    wait "$server" 2>/dev/null || true
    server=""
}

echo "== Day page and static route, maximal data set"
"$build/bench/generate_dataset" "$work/max" --members 32767 --bookings 32767 --days 365 --restrictions 2000 >/dev/null
start "$work/max" 1
cookie="$(awk 'NR == 1 {print $1}' "$work/members")"
echo "-- static /style.css, 64 connections, ${seconds}s"
wrk -t2 -c64 -d"${seconds}s" --latency "$base/style.css" | grep -E "Requests/sec|99%|Non-2xx|Socket errors" || true
echo "-- day page /day/$day, 64 connections, ${seconds}s"
wrk -t2 -c64 -d"${seconds}s" --latency -s "$here/day.lua" "$base" -- "$cookie" "/day/$day" |
    grep -E "Requests/sec|99%|Non-2xx|Socket errors" || true
stop

echo "== Booking and cancelling, 16 members"
"$build/bench/generate_dataset" "$work/room" --members 32767 --bookings 20000 --days 365 --restrictions 2000 >/dev/null
start "$work/room" 16
before="$(($(stat -c %s "$work/room/resbook.txt") / 166))"
WEBBENCH_MEMBERS="$work/members" wrk -t16 -c16 -d"${seconds}s" --latency -s "$here/bookcancel.lua" "$base" |
    tee "$work/bookcancel.out" | grep -E "Requests/sec|OUTCOME|LATENCY|Socket errors" || true
stop
after="$(($(stat -c %s "$work/room/resbook.txt") / 166))"
booked="$(sed -n 's/^OUTCOME booked=\([0-9]*\).*/\1/p' "$work/bookcancel.out")"
cancelled="$(sed -n 's/^OUTCOME.*cancelled=\([0-9]*\).*/\1/p' "$work/bookcancel.out")"
# Every booking answered "booked" is one new record; at each time at most one stays active.
python3 - "$work/room/resbook.txt" "$before" "$after" "$booked" "$cancelled" "$day" <<'PY'
import collections, struct, sys
path, before, after, booked, cancelled, day = sys.argv[1], *map(int, sys.argv[2:6]), sys.argv[6]
y, m, d = map(int, day.split("-"))
code = y * 420 + m * 32 + d
data = open(path, "rb").read()
new = [data[i:i + 166] for i in range(before * 166, after * 166, 166)]
connections = 16  # a request of each may still have been under way when wrk stopped
active = collections.Counter()
for i in range(0, len(data), 166):
    member, _, date, time = struct.unpack_from("<hhih", data, i)
    if date == code and data[i + 41:i + 42] != b"C":
        active[time] += 1
doubled = [t for t, n in active.items() if n > 1]
marked = sum(1 for r in new if r[41:42] == b"C")
still = len(new) - marked
# Lost: a booking answered but not on file, or a cancel answered but not marked. Doubled: two active
# bookings at one time.
ok = booked <= len(new) <= booked + connections and cancelled <= marked <= cancelled + connections and not doubled
print(f"Appended {len(new)} records for {booked} bookings answered; {marked} marked cancelled for {cancelled} "
      f"cancels answered; {still} still active; times booked twice: {len(doubled)} -> {'OK' if ok else 'MISMATCH'}")
sys.exit(0 if ok else 1)
PY
