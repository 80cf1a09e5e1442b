#!/usr/bin/env bash
# Unpacks the Debian package (made by package-contents.sh) into a temporary root, makes
# it read-only, and runs the unpacked program as an installed one, with HOME and the XDG
# folders in a temporary folder: --help, a window start on a virtual display that ends with
# Ctrl+X as a user ends it, and --export-vcard of the sample the start has copied. The
# start must leave the settings and the copied samples in the user's XDG folders, and
# nothing anywhere else.
#
# Usage: package-installed-start.sh PACKAGE_FOLDER
set -euo pipefail
# The program must open a real window on the virtual display.
unset QT_QPA_PLATFORM
. "$(dirname "$0")/lib.sh"
command -v dpkg-deb >/dev/null || { echo "dpkg-deb is not installed: no package to test"; exit 77; }
[ "${1:-}" = --on-display ] || run_on_display "$0" "$@"
shift
debs=("$1"/movrik_*.deb)
deb=${debs[0]}
[ -f "$deb" ] || { echo "no package in $1"; exit 1; }

root=$(mktemp -d)
PID=
trap 'kill $PID 2>/dev/null || true; chmod -R u+w "$root"; rm -rf "$root"' EXIT
dpkg-deb -x "$deb" "$root/pkg"
chmod -R a-w "$root/pkg"
mkdir "$root/home" "$root/work"
export HOME=$root/home XDG_CONFIG_HOME=$root/home/config XDG_DATA_HOME=$root/home/data
program=$root/pkg/usr/bin/movrik
data=$root/pkg/usr/share/movrik
# Everything the package holds, with its contents, to see that nothing is written there.
package_state() { (cd "$root/pkg" && find . -print0 | sort -z | xargs -0 ls -ld --time-style=+%s.%N; \
                   find . -type f -print0 | sort -z | xargs -0 md5sum); }
package_state >"$root/work/before"
cd "$root/work"

status=0
fail() { echo "$*"; status=1; }

"$program" --help >"$root/work/help" || fail "--help ended with status $?"
grep -q -- --export-vcard "$root/work/help" || fail "--help does not name --export-vcard"

"$program" &
PID=$!
wait_for "the main window" window_of $PID >/dev/null || { kill $PID; exit 1; }
xdotool windowfocus --sync "$(window_of $PID)"
exit_movrik || fail "the program did not end with Ctrl+X"

user=$XDG_DATA_HOME/movrik
settings=$XDG_CONFIG_HOME/movrik/movrik.INI
for sample in Friends.KVE Movrik.KVL PHOTOS/anna.jpg PHOTOS/anna2.gif PHOTOS/john.jpg; do
  file_is "$user/$sample" "$data/sample/$sample" || fail "not copied to the user's folder: $sample"
done
[ -f "$settings" ] || fail "no settings in $settings"
grep -qa '^Movrik="Friends.KVE"' "$settings" || fail "the settings do not name the sample:" "$(cat -A "$settings")"
grep -qa '^Language="English.LNG"' "$settings" || fail "the settings do not name the language:" "$(cat -A "$settings")"

# Nothing else anywhere: not in the package, not in HOME (no desktop registration either),
# not in the current folder.
rm "$root/work/help"
package_state >"$root/work/after"
cmp -s "$root/work/before" "$root/work/after" ||
  { fail "the start changed the installed files:"; diff "$root/work/before" "$root/work/after" | head; }
rm "$root/work/before" "$root/work/after"
created=$(cd "$root" && find home work -type f | sort)
expected=$(printf '%s\n' home/config/movrik/movrik.INI home/data/movrik/Friends.KVE \
             home/data/movrik/Movrik.KVL home/data/movrik/PHOTOS/anna.jpg \
             home/data/movrik/PHOTOS/anna2.gif home/data/movrik/PHOTOS/john.jpg | sort)
[ "$created" = "$expected" ] ||
  { fail "the start wrote other files than the user's settings and samples:"; \
    diff <(echo "$expected") <(echo "$created"); }

"$program" --export-vcard "$user/Friends.KVE" "$root/work/friends.vcf" ||
  fail "--export-vcard of the copied sample ended with status $?"
grep -q '^BEGIN:VCARD' "$root/work/friends.vcf" || fail "--export-vcard wrote no vCard"

[ $status -eq 0 ] && echo "1 passed, 0 failed"
exit $status
