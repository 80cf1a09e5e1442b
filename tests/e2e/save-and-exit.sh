#!/usr/bin/env bash
# Starts the built program on a copy of a card file in a program folder of its own, on a
# virtual display, presses F2 (save) and Ctrl+X (exit) as a user would, and compares the
# saved card file and the settings file byte for byte with what they must hold: the card
# file, in which nobody edited a person, unchanged.
#
# Usage: save-and-exit.sh PROGRAM LANGUAGE_FILE
set -euo pipefail
# The program must open a real window on the virtual display.
unset QT_QPA_PLATFORM
. "$(dirname "$0")/lib.sh"
[ "${1:-}" = --on-display ] || run_on_display "$0" "$@"
shift
program=$1
language=$2

program_folder "$program" "$language"
folder=$FOLDER
# Value lines in another order than the program writes them, a Cyrillic name (Windows-1251)
# and a person with a name only.
printf '[Zoe]\r\nBirthday="19900102"\r\nPhone="2"\r\nAddress="Main St"\r\nPicture="p.jpg"\r\nHTTP="h"\r\nEMail="e"\r\nPhone="1"\r\n[\xc0\xed\xed\xe0]\r\nEMail="a@b"\r\nAddress="x"\r\n[Empty]' >"$folder/x.KVE"
printf 'Movrik="x.KVE"\r\nLanguage="English.LNG"\r\n' >"$folder/movrik.INI"

# Nobody edited a person, so every section is written back as it was read.
cp "$folder/x.KVE" "$folder/expected.KVE"
printf 'Movrik="x.KVE"\r\nLanguage="English.LNG"\r\nLibrary=""\r\nDialmode=""\r\nModemPort=""\r\n' >"$folder/expected.INI"

# A save writes a new file and renames it over the old one: a new inode.
file_replaced() { [ "$(stat -c %i "$1")" != "$2" ]; }
inode=$(stat -c %i "$folder/x.KVE")
start_movrik "$folder"
press F2
status=0
wait_for "the card file to be saved" file_replaced "$folder/x.KVE" "$inode" || status=1
file_is "$folder/x.KVE" "$folder/expected.KVE" ||
  { echo "the saved card file differs:"; od -c "$folder/x.KVE" | head -20; status=1; }
exit_movrik
file_is "$folder/movrik.INI" "$folder/expected.INI" ||
  { echo "the settings file differs:"; od -c "$folder/movrik.INI"; status=1; }
[ $status -eq 0 ] && echo "1 passed, 0 failed"
exit $status
