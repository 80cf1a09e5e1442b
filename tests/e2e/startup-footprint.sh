#!/usr/bin/env bash
# Starts the built program on a virtual display with a card file whose person has no photo
# and checks what its first window brought in: no image format plug-in, for the pictures
# it shows are of the formats Qt reads itself, and a reader left to guess a format (or a
# style's icon read so) loads every plug-in there is with their libraries.
#
# Usage: startup-footprint.sh PROGRAM_FOLDER
set -euo pipefail
# The program must open a real window on the virtual display.
unset QT_QPA_PLATFORM
. "$(dirname "$0")/lib.sh"
[ "${1:-}" = --on-display ] || run_on_display "$0" "$@"
shift
program_folder=$1

FOLDER=$(mktemp -d)
PID=
trap 'kill $PID 2>/dev/null || true; rm -rf "$FOLDER"' EXIT
cp -r "$program_folder/." "$FOLDER/"
printf '[Anna]\r\nPhone="1"\r\nBirthday="19850314"\r\n' >"$FOLDER/start.KVE"
printf 'Movrik="start.KVE"\r\nLanguage="English.LNG"\r\n' >"$FOLDER/movrik.INI"
start_movrik "$FOLDER"

status=0
plugins=$(grep -o 'imageformats/[^ ]*\.so' "/proc/$PID/maps" | sort -u || true)
[ -z "$plugins" ] || { echo "the first window loaded image format plug-ins:"; echo "$plugins"; status=1; }
[ $status -eq 0 ] && echo "1 passed, 0 failed"
exit $status
