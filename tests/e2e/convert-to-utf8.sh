#!/usr/bin/env bash
# Types "José" with the keyboard into a Windows-1251 card file of Cyrillic names, on a
# virtual display, as a user would: the program offers to convert the card file to UTF-8,
# the user agrees (Alt+Y), saves with F2 and exits. The next start finds "José" and every
# Cyrillic name intact, now in UTF-8, and the title says so.
#
# Usage: convert-to-utf8.sh PROGRAM LANGUAGE_FILE
set -euo pipefail
unset QT_QPA_PLATFORM
. "$(dirname "$0")/lib.sh"
[ "${1:-}" = --on-display ] || { need_tools xmodmap; run_on_display "$0" "$@"; }
shift
# A key for "é" before the program starts, as the user's keyboard has.
xmodmap -e "keycode 254 = eacute"
program=$1
language=$2

# The question of the program (titled "Attention" in English), while it is open.
question_of() {
  xdotool search --onlyvisible --pid "$1" --name "^Attention$" 2>/dev/null | grep -vx "$WINDOW" |
    head -n 1 | grep .
}
# question_closed PID WINDOW: that question is no longer shown.
question_closed() {
  ! xdotool search --onlyvisible --pid "$1" --name "^Attention$" 2>/dev/null | grep -qx "$2"
}
# The main window says that its card file is in UTF-8.
utf8_title_of() { xdotool search --onlyvisible --pid "$1" --name "x \[UTF-8\]" 2>/dev/null | grep -q .; }

program_folder "$program" "$language"
folder=$FOLDER
# Анна and Борис in Windows-1251.
printf '[\xc0\xed\xed\xe0]\r\n[\xc1\xee\xf0\xe8\xf1]\r\nPhone="1"\r\n' >"$folder/x.KVE"
printf 'Movrik="x.KVE"\r\nLanguage="English.LNG"\r\n' >"$folder/movrik.INI"
# The same in UTF-8, with Анна's address.
printf '[\xd0\x90\xd0\xbd\xd0\xbd\xd0\xb0]\r\nAddress="Jos\xc3\xa9"\r\n[\xd0\x91\xd0\xbe\xd1\x80\xd0\xb8\xd1\x81]\r\nPhone="1"\r\n' >"$folder/expected.KVE"

status=0
start_movrik "$folder"
# The address field of the card: below the menu bar, right of its label.
xdotool mousemove --window "$WINDOW" 390 95 click 1
xdotool type --delay 50 "Jos"
xdotool type --delay 50 "é"
wait_for "the offer to convert the card file" question_of $PID >/dev/null || exit 1
question=$(question_of $PID)
# Without a window manager the question gets the keyboard only when given it.
xdotool windowfocus --sync "$question"
press alt+y
wait_for "the offer to close" question_closed $PID "$question" || exit 1
wait_for "the title to name UTF-8" utf8_title_of $PID || status=1
xdotool windowfocus --sync "$WINDOW"
press F2
wait_for "the card file to be saved in UTF-8" file_is "$folder/x.KVE" "$folder/expected.KVE" ||
  { echo "the saved card file differs:"; od -c "$folder/x.KVE" | head -20; status=1; }
exit_movrik

# The next start reads it as UTF-8: the title says so, and saving again changes nothing.
start_movrik "$folder"
utf8_title_of $PID || { echo "after a restart the title does not name UTF-8"; status=1; }
press F2
exit_movrik
file_is "$folder/x.KVE" "$folder/expected.KVE" ||
  { echo "after a restart the card file differs:"; od -c "$folder/x.KVE" | head -20; status=1; }
[ $status -eq 0 ] && echo "1 passed, 0 failed"
exit $status
