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

# Two more CUPS-PDF printers, one with US Letter paper and one with A4, each with its own unprintable
# edge (a quarter inch, and 5 mm), on which the tests print to see that every job takes the paper
# and the printable area of its printer. Their driver description is the default printer's, with
# that paper chosen and that edge set.
paper_printer() {
    local name="$1" size="$2" area="$3"
    local ppd
    ppd="$(mktemp --suffix=.ppd)"
    sed -e "s/^\*Default\(PageSize\|PageRegion\|ImageableArea\|PaperDimension\): .*/*Default\1: $size/" \
        -e "s/^\*ImageableArea $size\/\([^:]*\): .*/*ImageableArea $size\/\1: \"$area\"/" \
        "/etc/cups/ppd/$printer.ppd" >"$ppd"
    lpadmin -p "$name" -E -v cups-pdf:/ -P "$ppd" -D "Linkstar PDF printer, $size paper"
    rm -f "$ppd"
    lpadmin -p "$name" -o pdftops-renderer-default=pdftocairo
    cupsenable "$name"
    cupsaccept "$name"
}
paper_printer "$printer-Letter" Letter "18 18 594 774"
paper_printer "$printer-A4" A4 "14 14 581 828"

echo "Default printer: $(lpstat -d | sed 's/.*: //')"
