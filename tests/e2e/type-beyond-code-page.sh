#!/usr/bin/env bash
# Types "Straße 5" into the shown person's address with the keyboard, as a user would, on
# a virtual display: Windows-1251 has no "ß", so the program offers to convert the card
# file to UTF-8; declined (Escape), it refuses the letter, and nothing else of the card file
# may change. Saves with F2, exits, starts again, saves again and checks that every person
# is still there. Then types the same with MOVRIK_CODEPAGE=UTF-8 into a card file of plain
# ASCII, which keeps the "ß" without a question (and shows that the keyboard really typed
# it the first time).
#
# Usage: type-beyond-code-page.sh PROGRAM LANGUAGE_FILE
set -euo pipefail
unset QT_QPA_PLATFORM
. "$(dirname "$0")/lib.sh"
# The question of the program (titled "Attention" in English), while it is open.
question_of() {
  xdotool search --onlyvisible --pid "$1" --name "^Attention$" 2>/dev/null | grep -vx "$WINDOW" |
    head -n 1 | grep .
}
# question_closed PID WINDOW: that question is no longer shown.
question_closed() {
  ! xdotool search --onlyvisible --pid "$1" --name "^Attention$" 2>/dev/null | grep -qx "$2"
}
[ "${1:-}" = --on-display ] || { need_tools xmodmap; run_on_display "$0" "$@"; }
shift
# The keyboard gets a key for "ß" before the program starts, so that typing it needs no
# change of the key map while the program runs (a change it might see too late).
xmodmap -e "keycode 254 = ssharp"
program=$1
language=$2

program_folder "$program" "$language"
folder=$FOLDER
printf '[Anna]\r\n[\xc1\xee\xf0\xe8\xf1]\r\nPhone="1"\r\n[Zoe]\r\nEMail="z@x"\r\n' >"$folder/x.KVE"
printf 'Movrik="x.KVE"\r\nLanguage="English.LNG"\r\n' >"$folder/movrik.INI"
printf '[Anna]\r\nAddress="Strae 5"\r\n[\xc1\xee\xf0\xe8\xf1]\r\nPhone="1"\r\n[Zoe]\r\nEMail="z@x"\r\n' >"$folder/expected.KVE"

start_movrik "$folder"
# The address field of the card: below the menu bar, right of its label.
xdotool mousemove --window "$WINDOW" 390 95 click 1
xdotool type --delay 50 "Stra"
xdotool type --delay 50 "ß"
wait_for "the offer to convert the card file" question_of $PID >/dev/null || exit 1
question=$(question_of $PID)
# Without a window manager the question gets the keyboard only when given it.
xdotool windowfocus --sync "$question"
press Escape
wait_for "the offer to close" question_closed $PID "$question" || exit 1
xdotool windowfocus --sync "$WINDOW"
xdotool type --delay 50 "e 5"
press F2
status=0
wait_for "the card file to be saved" file_is "$folder/x.KVE" "$folder/expected.KVE" ||
  { echo "the saved card file differs:"; od -c "$folder/x.KVE" | head -20; status=1; }
exit_movrik

# The next start reads every person back; saving again keeps them all.
start_movrik "$folder"
press F2
exit_movrik
file_is "$folder/x.KVE" "$folder/expected.KVE" ||
  { echo "after a restart the card file differs:"; od -c "$folder/x.KVE" | head -20; status=1; }
# In UTF-8 the same letters are kept.
printf '[Anna]\r\n' >"$folder/x.KVE"
printf '[Anna]\r\nAddress="Stra\xc3\x9fe 5"\r\n' >"$folder/expected.KVE"
export MOVRIK_CODEPAGE=UTF-8
start_movrik "$folder"
xdotool mousemove --window "$WINDOW" 390 95 click 1
xdotool type --delay 50 "Straße 5"
press F2
wait_for "the UTF-8 card file to be saved" file_is "$folder/x.KVE" "$folder/expected.KVE" ||
  { echo "in UTF-8 the card file differs:"; od -c "$folder/x.KVE" | head -20; status=1; }
exit_movrik
[ $status -eq 0 ] && echo "1 passed, 0 failed"
exit $status
