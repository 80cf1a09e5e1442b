#!/usr/bin/env bash
# Starts the built program without a language file on a card file of its own, on a virtual
# display, and deletes a person through the Edit menu as a user would with the keyboard. The
# menu must carry its English captions, the question must come up, and Enter on it must keep
# the person: F2 then writes the card file back unchanged.
#
# Usage: enter-never-deletes.sh PROGRAM
set -euo pipefail
# The program must open a real window on the virtual display.
unset QT_QPA_PLATFORM
. "$(dirname "$0")/lib.sh"
[ "${1:-}" = --on-display ] || run_on_display "$0" "$@"
shift
program=$1

FOLDER=$(mktemp -d)
PID=
trap 'kill $PID 2>/dev/null || true; rm -rf "$FOLDER"' EXIT
cp "$program" "$FOLDER/movrik"
folder=$FOLDER
# Written as the program writes card files, so that a save without a change keeps every byte.
printf '[Anna]\r\nPhone="1"\r\n[Boris]\r\nPhone="2"\r\n' >"$folder/x.KVE"
cp "$folder/x.KVE" "$folder/expected.KVE"
# Settings that name no language file.
printf 'Movrik="x.KVE"\r\n' >"$folder/movrik.INI"

# Windows of the program that are shown: the main window, and a menu or a question open on it.
shown_windows() { xdotool search --all --onlyvisible --pid "$PID" --class movrik 2>/dev/null | wc -l; }
more_windows_than() { [ "$(shown_windows)" -gt "$1" ]; }
question_shown() { xdotool search --all --onlyvisible --pid "$PID" --name "^Attention$" >/dev/null 2>&1; }
question_gone() { ! question_shown; }

start_movrik "$folder"
status=0
before=$(shown_windows)
press alt+e
if wait_for "the Edit menu to open" more_windows_than "$before"; then
  press e # "Delete p&erson"
  if wait_for "the question before deleting" question_shown; then
    # As a window manager would, the question gets the focus.
    xdotool windowfocus --sync "$(xdotool search --all --onlyvisible --pid "$PID" --name "^Attention$" | head -n 1)"
    press Return
    wait_for "the question to close" question_gone || status=1
  else
    status=1
  fi
else
  status=1
fi
xdotool windowfocus --sync "$WINDOW"
press F2
wait_for "the card file to be saved" file_is "$folder/x.KVE" "$folder/expected.KVE" ||
  { echo "the card file lost a person:"; od -c "$folder/x.KVE" | head -20; status=1; }
exit_movrik || status=1
file_is "$folder/x.KVE" "$folder/expected.KVE" || status=1
[ $status -eq 0 ] && echo "1 passed, 0 failed"
exit $status
