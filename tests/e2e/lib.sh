# Shared steps of the end-to-end tests: a program folder of its own, the program started
# on a virtual display, and waiting for conditions (never for a fixed time) with a
# generous deadline, so that a busy machine makes a test slower but never wrong.

# run_on_display SCRIPT ARGS...: runs the test script again on a virtual display of its
# own; the script knows it is there by its first argument --on-display.
run_on_display() {
  need_tools Xvfb flock
  local script=$1
  shift
  start_display || { echo "no virtual display could be started"; exit 1; }
  local status=0
  DISPLAY=":$DISPLAY_NUMBER" bash "$script" --on-display "$@" || status=$?
  kill $DISPLAY_SERVER 2>/dev/null
  wait $DISPLAY_SERVER 2>/dev/null
  exit $status
}

# start_display: starts a display server on a number of its own and sets DISPLAY_NUMBER
# and DISPLAY_SERVER. A number is first claimed with a lock that this test holds until it
# ends, and one that another server holds is passed over: a server started on a number in
# use takes the running server's socket with it when it gives up. (For the same reason the
# server may not pick a free number itself when tests start side by side.)
start_display() {
  local ready
  ready=$(mktemp)
  local first=$((100 + $$ % 400))
  for number in $(seq $first $((first + 100))); do
    [ -e "/tmp/.X$number-lock" ] && continue
    exec {DISPLAY_CLAIM}>"/tmp/movrik-e2e-display-$number.lock"
    if ! flock -n "$DISPLAY_CLAIM"; then
      exec {DISPLAY_CLAIM}>&-
      continue
    fi
    [ -e "/tmp/.X$number-lock" ] && { exec {DISPLAY_CLAIM}>&-; continue; }
    : >"$ready"
    # -noreset: the tests start the program more than once, and a server that resets when
    # its last client leaves refuses the next one for a moment.
    Xvfb ":$number" -displayfd 3 -noreset -screen 0 1024x768x24 -nolisten tcp 3>"$ready" \
      2>/dev/null &
    DISPLAY_SERVER=$!
    wait_for "the virtual display :$number" display_started "$ready" $DISPLAY_SERVER
    if [ -s "$ready" ]; then
      DISPLAY_NUMBER=$number
      rm -f "$ready"
      return 0
    fi
    wait $DISPLAY_SERVER 2>/dev/null
    exec {DISPLAY_CLAIM}>&-
  done
  rm -f "$ready"
  return 1
}

# display_started READY_FILE PID: the server has said it is ready, or has given up.
display_started() { [ -s "$1" ] || ! kill -0 "$2" 2>/dev/null; }

# Seconds to wait for any one condition.
DEADLINE=${MOVRIK_E2E_DEADLINE:-60}

need_tools() {
  for tool in xdotool "$@"; do
    command -v "$tool" >/dev/null || { echo "$tool is not installed"; exit 77; }
  done
}

# wait_for DESCRIPTION COMMAND...: runs COMMAND until it succeeds or the deadline passes.
wait_for() {
  local what=$1
  shift
  local end=$((SECONDS + DEADLINE))
  until "$@"; do
    if [ $SECONDS -ge $end ]; then
      echo "gave up waiting: $what"
      return 1
    fi
    sleep 0.1
  done
}

# The main window of the given process: the window whose title holds "Моврик".
window_of() {
  local window
  window=$(xdotool search --onlyvisible --pid "$1" --name "Моврик" 2>/dev/null | head -n 1)
  [ -n "$window" ] && echo "$window"
}

# program_folder PROGRAM LANGUAGE_FILE: makes a program folder of its own, removed when
# the test ends, with the program and one language file in it, and sets FOLDER.
program_folder() {
  FOLDER=$(mktemp -d)
  PID=
  trap 'kill $PID 2>/dev/null || true; rm -rf "$FOLDER"' EXIT
  cp "$1" "$FOLDER/movrik"
  cp "$2" "$FOLDER/English.LNG"
}

# start_movrik FOLDER: starts FOLDER/movrik, waits for its window, gives it the focus and
# sets PID and WINDOW. The program registers its file types at start: into FOLDER/data,
# never into the user's own data folder.
start_movrik() {
  XDG_DATA_HOME="$1/data" "$1/movrik" &
  PID=$!
  wait_for "the main window" window_of $PID >/dev/null || { kill $PID; return 1; }
  WINDOW=$(window_of $PID)
  xdotool windowfocus --sync "$WINDOW"
}

process_ended() { ! kill -0 "$1" 2>/dev/null; }

# Keys go to the window that has the focus, as a user's keys do.
press() { xdotool key "$@"; }

# exit_movrik: presses Ctrl+X and waits for the program to end.
exit_movrik() {
  press ctrl+x
  if ! wait_for "the program to end after Ctrl+X" process_ended $PID; then
    kill $PID
    return 1
  fi
  wait $PID
}

# file_is FILE EXPECTED: the file holds exactly the bytes of the file EXPECTED.
file_is() { cmp -s "$1" "$2"; }
