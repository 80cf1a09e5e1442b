#!/usr/bin/env bash
# Starts the built program on a copy of a card file in a program folder of its own, on a
# virtual display, presses F2 (save) and Ctrl+X (exit) as a user would, and compares the
# saved card file and the settings file byte for byte with what they must hold.
#
# Usage: save-and-exit.sh PROGRAM LANGUAGE_FILE
set -euo pipefail
# The program must open a real window on the virtual display.
unset QT_QPA_PLATFORM
program=$1
language=$2

for tool in xvfb-run xdotool; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed"; exit 77; }
done

folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
cp "$program" "$folder/movrik"
cp "$language" "$folder/English.LNG"
# Value lines in another order than the program writes them, a Cyrillic name (Windows-1251)
# and a person with a name only.
printf '[Zoe]\r\nBirthday="19900102"\r\nPhone="2"\r\nAddress="Main St"\r\nPicture="p.jpg"\r\nHTTP="h"\r\nEMail="e"\r\nPhone="1"\r\n[\xc0\xed\xed\xe0]\r\nEMail="a@b"\r\nAddress="x"\r\n[Empty]' >"$folder/x.KVE"
printf 'Movrik="x.KVE"\r\nLanguage="English.LNG"\r\n' >"$folder/movrik.INI"

printf '[Zoe]\r\nAddress="Main St"\r\nPhone="2"\r\nPhone="1"\r\nEMail="e"\r\nHTTP="h"\r\nPicture="p.jpg"\r\nBirthday="19900102"\r\n[\xc0\xed\xed\xe0]\r\nAddress="x"\r\nEMail="a@b"\r\n[Empty]\r\n' >"$folder/expected.KVE"
printf 'Movrik="x.KVE"\r\nLanguage="English.LNG"\r\nLibrary=""\r\nDialmode=""\r\nModemPort=""\r\n' >"$folder/expected.INI"

export FOLDER=$folder
xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
  set -u
  "$FOLDER/movrik" &
  pid=$!
  window=""
  for _ in $(seq 100); do
    window=$(xdotool search --name "Моврик" 2>/dev/null | head -n 1 || true)
    [ -n "$window" ] && break
    sleep 0.1
  done
  [ -n "$window" ] || { echo "the main window did not appear"; kill $pid; exit 1; }
  sleep 0.5
  xdotool windowfocus --sync "$window"
  xdotool key F2
  sleep 0.5
  xdotool key ctrl+x
  for _ in $(seq 100); do
    kill -0 $pid 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 $pid 2>/dev/null; then
    echo "the program did not end after Ctrl+X"
    kill $pid
    exit 1
  fi
  wait $pid
'

status=0
cmp "$folder/expected.KVE" "$folder/x.KVE" || { echo "the saved card file differs:"; od -c "$folder/x.KVE" | head -20; status=1; }
cmp "$folder/expected.INI" "$folder/movrik.INI" || { echo "the settings file differs:"; od -c "$folder/movrik.INI"; status=1; }
[ $status -eq 0 ] && echo "1 passed, 0 failed"
exit $status
