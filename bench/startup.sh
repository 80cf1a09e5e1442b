#!/usr/bin/env bash
# Start-up of the program against a bare Qt window of the same size: each started in turn
# on a virtual display (Xvfb), from the start of the process to its first visible window,
# with a card file of 1000 persons. Prints the median of RUNS runs of each and the peak
# memory (maximum resident set, /usr/bin/time -v) of each, and ends with status 1 when a
# goal is missed: at most 1.25 times the bare window's time and 1.2 times its memory.
# Where it is built, a window with the card's kinds of controls and nothing else
# (bench/ControlsWindow.cpp) is measured beside them and shown for comparison only.
#
# Usage: startup.sh BUILD_FOLDER [RUNS]   (scripts/bench-startup builds and runs it)
set -euo pipefail
build=$(cd "$1" && pwd)
runs=${2:-10}
program=$build/movrik/movrik
bare=$build/bench/movrik_bare_window
controls=$build/bench/movrik_controls_window
[ -x "$controls" ] || controls=
for tool in Xvfb xdotool /usr/bin/time; do
  command -v $tool >/dev/null || { echo "$tool is not installed"; exit 2; }
done

work=$(mktemp -d)
server=
trap 'kill $server 2>/dev/null || true; rm -rf "$work"' EXIT

# A program folder of its own with 1000 persons, as a user's folder could hold them.
mkdir "$work/prog" "$work/data"
cp -r "$build/movrik/." "$work/prog/"
rm -f "$work/prog/movrik.INI" "$work/prog/"*.KVE
for i in $(seq -w 1 1000); do
  printf '[Person %s]\r\nAddress="%s Main Street"\r\nAddress="Springfield"\r\nPhone="+1 555 01%s"\r\nEMail="person%s@example.org"\r\nHTTP="example.org/%s"\r\nBirthday="1970061%s"\r\n' \
    "$i" "$i" "$i" "$i" "$i" "${i: -1}"
done >"$work/prog/Thousand.KVE"
printf 'Movrik="Thousand.KVE"\r\nLanguage="English.LNG"\r\nLibrary=""\r\nDialmode="0"\r\nModemPort="0"\r\n' \
  >"$work/prog/movrik.INI"
export XDG_DATA_HOME=$work/data
unset QT_QPA_PLATFORM

Xvfb :$((200 + $$ % 500)) -displayfd 3 -noreset -screen 0 1024x768x24 -nolisten tcp \
  3>"$work/display" 2>/dev/null &
server=$!
until [ -s "$work/display" ]; do sleep 0.05; done
export DISPLAY=:$(cat "$work/display")

now() { date +%s%N; }

# run NAME COMMAND...: starts COMMAND, waits for its first visible window, ends it, and
# appends the milliseconds it took to NAME.ms and its peak memory in KiB to NAME.kib.
run() {
  local name=$1
  shift
  local start window
  start=$(now)
  /usr/bin/time -v -o "$work/$name.time" "$@" 2>/dev/null &
  local timer=$!
  local pid
  until pid=$(pgrep -P $timer) && window=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | head -n 1) \
        && [ -n "$window" ]; do
    sleep 0.005
  done
  echo $((($(now) - start) / 1000000)) >>"$work/$name.ms"
  [ -n "${GEOMETRY_WANTED:-}" ] && xdotool getwindowgeometry --shell "$window" >"$work/geometry"
  kill "$pid"
  wait $timer 2>/dev/null || true
  sed -n 's/.*Maximum resident set size (kbytes): //p' "$work/$name.time" >>"$work/$name.kib"
}

median() { sort -n "$1" | awk '{v[NR]=$1} END {print (NR % 2) ? v[(NR+1)/2] : (v[NR/2] + v[NR/2+1]) / 2}'; }

# A first start of each, not counted: the registration with the desktop, the caches.
GEOMETRY_WANTED=1 run warm "$work/prog/movrik"
. "$work/geometry"
run warm "$bare" "$WIDTH" "$HEIGHT"
[ -n "$controls" ] && run warm "$controls" "$WIDTH" "$HEIGHT"
rm -f "$work"/*.ms "$work"/*.kib
for _ in $(seq "$runs"); do
  run program "$work/prog/movrik"
  run bare "$bare" "$WIDTH" "$HEIGHT"
  [ -n "$controls" ] && run controls "$controls" "$WIDTH" "$HEIGHT"
done

program_ms=$(median "$work/program.ms")
bare_ms=$(median "$work/bare.ms")
program_kib=$(median "$work/program.kib")
bare_kib=$(median "$work/bare.kib")
printf 'window %sx%s, %s runs each (median)\n' "$WIDTH" "$HEIGHT" "$runs"
printf '%-32s %8s ms %10s KiB\n' "Movrik, 1000 persons" "$program_ms" "$program_kib" \
  "bare Qt window" "$bare_ms" "$bare_kib"
if [ -n "$controls" ]; then
  controls_ms=$(median "$work/controls.ms")
  controls_kib=$(median "$work/controls.kib")
  printf '%-32s %8s ms %10s KiB   (%.2f x time, %.2f x memory of the bare window)\n' \
    "window of the card's controls" "$controls_ms" "$controls_kib" \
    "$(awk -v a="$controls_ms" -v b="$bare_ms" 'BEGIN {print a / b}')" \
    "$(awk -v a="$controls_kib" -v b="$bare_kib" 'BEGIN {print a / b}')"
fi
awk -v p="$program_ms" -v b="$bare_ms" -v pm="$program_kib" -v bm="$bare_kib" 'BEGIN {
  t = p / b; m = pm / bm
  printf "time   %.2f x the bare window (goal at most 1.25)\n", t
  printf "memory %.2f x the bare window (goal at most 1.20)\n", m
  exit (t <= 1.25 && m <= 1.20) ? 0 : 1 }'
