#!/usr/bin/env bash
# Gives this machine a default printer that writes PDF files: starts the CUPS scheduler when it is
# not running (there may be no service manager, as in CI), adds a CUPS-PDF printer and makes it the
# default. Run as root. Running it again changes nothing that is already in place.
set -euo pipefail

printer="LinkstarPDF"

if [ "$(id -u)" -ne 0 ]; then
    echo "setup-printer.sh: run as root" >&2
    exit 1
fi

scheduler_running() {
    lpstat -r 2>/dev/null | grep -q "scheduler is running"
}

if ! scheduler_running; then
    mkdir -p /run/cups
    cupsd
    for _ in $(seq 1 50); do
        scheduler_running && break
        sleep 0.2
    done
    if ! scheduler_running; then
        echo "setup-printer.sh: the CUPS scheduler did not start" >&2
        exit 1
    fi
fi

if ! lpstat -p "$printer" >/dev/null 2>&1; then
    model="$(lpinfo -m 2>/dev/null | awk '/CUPS-PDF_opt\.ppd/ { print $1; exit }')"
    if [ -z "$model" ]; then
        echo "setup-printer.sh: no CUPS-PDF driver found (package printer-driver-cups-pdf)" >&2
        exit 1
    fi
    lpadmin -p "$printer" -E -v cups-pdf:/ -m "$model" -D "Linkstar PDF printer"
fi

# CUPS-PDF takes PostScript. Converted with Ghostscript, the text of a PDF job becomes pictures of
# letters; converted with pdftocairo it stays text, so that the files can be read back.
lpadmin -p "$printer" -o pdftops-renderer-default=pdftocairo

cupsenable "$printer"
cupsaccept "$printer"
lpadmin -d "$printer"

echo "Default printer: $(lpstat -d | sed 's/.*: //')"
