#!/usr/bin/env bash
# A card file written by another tool (a byte-order mark, LF line ends, lines the program
# does not know), driven with the keyboard and the mouse on a virtual display. An edit
# saved with F2 keeps what the other tool wrote. Then another program writes the card file
# while the window holds a new edit: F2 asks before writing over it, and Escape (Cancel)
# leaves the other program's file on the disk.
#
# Usage: changed-on-disk.sh PROGRAM LANGUAGE_FILE
set -euo pipefail
unset QT_QPA_PLATFORM
. "$(dirname "$0")/lib.sh"
[ "${1:-}" = --on-display ] || run_on_display "$0" "$@"
shift
program=$1
language=$2

program_folder "$program" "$language"
folder=$FOLDER
printf '\xef\xbb\xbf; kept by hand\n[Anna]\nFax="555-0100"\nPhone="1"\n[Boris]\nnote="x"\n' \
  >"$folder/x.KVE"
printf 'Movrik="x.KVE"\r\nLanguage="English.LNG"\r\n' >"$folder/movrik.INI"
printf '\xef\xbb\xbf; kept by hand\n[Anna]\nFax="555-0100"\nAddress="typed"\nPhone="1"\n[Boris]\nnote="x"\n' \
  >"$folder/expected.KVE"
printf '[Anna]\r\nPhone="theirs"\r\n' >"$folder/theirs.KVE"

# The question of the program: a window titled by the Attention text.
question() {
  local box
  box=$(xdotool search --onlyvisible --name "^Attention$" 2>/dev/null | head -n 1)
  [ -n "$box" ] && echo "$box"
}
no_question() { ! question >/dev/null; }

start_movrik "$folder"
status=0
# The address field of the card: below the menu bar, right of its label.
xdotool mousemove --window "$WINDOW" 390 95 click 1
xdotool type --delay 50 "typed"
press F2
wait_for "the card file to be saved" file_is "$folder/x.KVE" "$folder/expected.KVE" ||
  { echo "the saved card file differs:"; od -c "$folder/x.KVE" | head -20; status=1; }

# Another program saves the card file; this window holds a new edit.
cp "$folder/theirs.KVE" "$folder/x.KVE"
xdotool windowfocus --sync "$WINDOW"
xdotool mousemove --window "$WINDOW" 390 95 click 1
xdotool type --delay 50 " again"
press F2
if wait_for "the question before writing over the other program's save" question >/dev/null; then
  xdotool windowfocus --sync "$(question)"
  press Escape
  wait_for "the question to close" no_question || status=1
else
  status=1
fi
file_is "$folder/x.KVE" "$folder/theirs.KVE" ||
  { echo "the other program's save was written over:"; od -c "$folder/x.KVE" | head; status=1; }
kill -0 $PID || { echo "the program ended"; status=1; }

[ $status -eq 0 ] && echo "1 passed, 0 failed"
exit $status
