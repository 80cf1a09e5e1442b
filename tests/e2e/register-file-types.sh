#!/usr/bin/env bash
# Starts the built program, headless, from a copy of its program folder with the desktop's
# data folder pointing at an empty folder, and checks that the start has registered the
# card and library file types there: the MIME packages, the desktop entry and the icons,
# and, when the desktop's tools are installed, that a .KVE file is known as a card file.
#
# Usage: register-file-types.sh PROGRAM_FOLDER
set -euo pipefail
. "$(dirname "$0")/lib.sh"
program_folder=$1

folder=$(mktemp -d)
trap 'kill $PID 2>/dev/null || true; rm -rf "$folder"' EXIT
PID=
cp -r "$program_folder" "$folder/prog"
rm -f "$folder/prog/movrik.INI"
data=$folder/data
mkdir "$data"

# The last thing the registration leaves, so its end can be waited for.
last=$data/icons/hicolor/scalable/apps/movrik.svg
command -v update-mime-database >/dev/null && last=$data/mime/mime.cache
command -v update-desktop-database >/dev/null && last=$data/applications/mimeinfo.cache

XDG_DATA_HOME=$data QT_QPA_PLATFORM=offscreen "$folder/prog/movrik" &
PID=$!
wait_for "the registration" test -e "$last"
kill $PID
wait $PID 2>/dev/null || true

status=0
for file in mime/packages/movrik-kvefile.xml mime/packages/movrik-kvlfile.xml \
            applications/movrik.desktop \
            icons/hicolor/32x32/mimetypes/application-x-kvefile.png \
            icons/hicolor/32x32/mimetypes/application-x-kvlfile.png \
            icons/hicolor/scalable/apps/movrik.svg; do
  [ -s "$data/$file" ] || { echo "missing: $file"; status=1; }
done
grep -qxF "Exec=\"$folder/prog/movrik\" %f" "$data/applications/movrik.desktop" ||
  { echo "the desktop entry does not start this program:"; cat "$data/applications/movrik.desktop"; status=1; }
file_is "$folder/prog/icons/MAINICON.png" "$data/icons/hicolor/32x32/mimetypes/application-x-kvefile.png" ||
  { echo "card files do not show the program's icon"; status=1; }

if command -v update-mime-database >/dev/null && command -v gio >/dev/null; then
  printf '[Anna]\r\n' >"$folder/friends.KVE"
  type=$(XDG_DATA_HOME=$data gio info -a standard::content-type "$folder/friends.KVE" |
         sed -n 's/.*standard::content-type: //p')
  [ "$type" = application/x-kvefile ] || { echo "a .KVE file is $type"; status=1; }
fi
[ $status -eq 0 ] && echo "1 passed, 0 failed"
exit $status
