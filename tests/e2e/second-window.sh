#!/usr/bin/env bash
# Two windows of the program on one card file, written by another tool (a byte-order mark,
# LF line ends, lines the program does not know), driven with the keyboard and the mouse
# on a virtual display. A saves an edit with F2: the file keeps what the other tool wrote.
# B, holding an edit of its own, is activated and tells that the file changed; its F2 then
# asks before writing over A's edit, and Escape (Cancel) leaves A's edit on the disk.
#
# Usage: second-window.sh PROGRAM LANGUAGE_FILE
set -euo pipefail
unset QT_QPA_PLATFORM
. "$(dirname "$0")/lib.sh"
[ "${1:-}" = --on-display ] || run_on_display "$0" "$@"
shift
program=$1
language=$2

program_folder "$program" "$language"
folder=$FOLDER
trap 'kill $PID_A $PID_B 2>/dev/null || true; rm -rf "$folder"' EXIT
PID_A=
PID_B=
printf '\xef\xbb\xbf; kept by hand\n[Anna]\nFax="555-0100"\nPhone="1"\n[Boris]\nnote="x"\n' \
  >"$folder/x.KVE"
printf 'Movrik="x.KVE"\r\nLanguage="English.LNG"\r\n' >"$folder/movrik.INI"
printf '\xef\xbb\xbf; kept by hand\n[Anna]\nFax="555-0100"\nAddress="fromA"\nPhone="1"\n[Boris]\nnote="x"\n' \
  >"$folder/expected.KVE"

# A question or notice of the given process: a window titled by the Attention text.
box_of() {
  local box
  box=$(xdotool search --onlyvisible --pid "$1" --name "^Attention$" 2>/dev/null | head -n 1)
  [ -n "$box" ] && echo "$box"
}
# Types into the shown person's address: below the menu bar, right of its label.
type_address() {
  xdotool windowfocus --sync "$1"
  xdotool mousemove --window "$1" 390 95 click 1
  xdotool type --delay 50 "$2"
}

start_movrik "$folder"
PID_A=$PID
WINDOW_A=$WINDOW
start_movrik "$folder"
PID_B=$PID
WINDOW_B=$WINDOW

status=0
type_address "$WINDOW_B" "fromB"
type_address "$WINDOW_A" "fromA"
press F2
wait_for "A's save" file_is "$folder/x.KVE" "$folder/expected.KVE" ||
  { echo "A's save differs:"; od -c "$folder/x.KVE" | head -20; status=1; }

# B comes to the front with its edit unsaved: it tells that the file changed.
xdotool windowfocus --sync "$WINDOW_B"
if wait_for "B's notice of the change" box_of $PID_B >/dev/null; then
  xdotool windowfocus --sync "$(box_of $PID_B)"
  press Return
  wait_for "B's notice to close" eval '! box_of $PID_B >/dev/null' || status=1
else
  status=1
fi

# B's save asks; Escape cancels it.
xdotool windowfocus --sync "$WINDOW_B"
press F2
if wait_for "B's question before writing over A's save" box_of $PID_B >/dev/null; then
  xdotool windowfocus --sync "$(box_of $PID_B)"
  press Escape
  wait_for "B's question to close" eval '! box_of $PID_B >/dev/null' || status=1
else
  status=1
fi
file_is "$folder/x.KVE" "$folder/expected.KVE" ||
  { echo "B wrote over A's save:"; od -c "$folder/x.KVE" | head -20; status=1; }
kill -0 $PID_A && kill -0 $PID_B || { echo "a window ended"; status=1; }

[ $status -eq 0 ] && echo "1 passed, 0 failed"
exit $status
