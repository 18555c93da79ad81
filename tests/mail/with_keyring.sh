#!/bin/sh
# Runs a test with a desktop keyring of its own: a private session bus with gnome-keyring's Secret
# Service on it, its "login" keyring made and unlocked in a temporary folder that goes afterwards.
# Usage: with_keyring.sh TEST [ARGUMENTS...]
exec dbus-run-session -- sh -c '
    data=$(mktemp -d) || exit 1
    export XDG_DATA_HOME="$data"
    printf x | gnome-keyring-daemon --unlock --components=secrets >/dev/null || exit 1
    "$@"
    status=$?
    rm -rf "$data"
    exit $status
' with_keyring "$@"
