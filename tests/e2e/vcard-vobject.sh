#!/usr/bin/env bash
# Exports a card file with "movrik --export-vcard" and has an independent vCard reader,
# the Debian package python3-vobject under the system's interpreter, read the result back:
# it must find every person with the same name, phones and e-mail addresses.
#
# Usage: vcard-vobject.sh PROGRAM CARD_FILE
set -euo pipefail
program=$1
cards=$2
checker="$(dirname "$0")/vcard_vobject_check.py"

/usr/bin/python3 -c 'import vobject' 2>/dev/null ||
  { echo "python3-vobject is not installed (scripts/install-deps installs it)"; exit 1; }

folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
"$program" --export-vcard "$cards" "$folder/out.vcf"
/usr/bin/python3 "$checker" "$cards" "$folder/out.vcf"
