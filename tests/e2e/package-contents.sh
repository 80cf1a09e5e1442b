#!/usr/bin/env bash
# Builds the Debian package from the test build's own objects (cpack on the built tree, so
# nothing is compiled again) into OUT_FOLDER, and checks what a user would install: the
# files and where they go, the control data with the dependencies found by dpkg-shlibdeps,
# that removing it touches no user's files, and that lintian finds no error. The package
# stays in OUT_FOLDER for the test of the installed program.
#
# Usage: package-contents.sh BUILD_FOLDER OUT_FOLDER CPACK
set -euo pipefail
build=$1
out=$2
cpack=$3
for tool in dpkg-deb dpkg-shlibdeps; do
  command -v $tool >/dev/null || { echo "$tool is not installed: no package to test"; exit 77; }
done

rm -rf "$out"
mkdir -p "$out"
"$cpack" --config "$build/CPackConfig.cmake" -B "$out" >"$out/cpack.log" 2>&1 ||
  { cat "$out/cpack.log"; exit 1; }
rm -rf "$out/_CPack_Packages"
version=$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' "$build/CPackConfig.cmake")
deb=$out/movrik_${version}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || { echo "no package $deb:"; ls "$out"; exit 1; }

status=0
fail() { echo "$*"; status=1; }

contents=$(dpkg-deb -c "$deb" | awk '{print $NF}' | sed 's|^\./|/|')
for file in /usr/bin/movrik \
            /usr/share/movrik/English.LNG /usr/share/movrik/Russian.LNG \
            /usr/share/movrik/none.bmp /usr/share/movrik/notfound.bmp /usr/share/movrik/about.gif \
            /usr/share/movrik/icons/MAINICON.png /usr/share/movrik/icons/KVLICON.svg \
            /usr/share/movrik/help/movrik-en.html /usr/share/movrik/help/movrik-ru.html \
            /usr/share/movrik/sample/Friends.KVE /usr/share/movrik/sample/Movrik.KVL \
            /usr/share/movrik/sample/movrik.INI /usr/share/movrik/sample/PHOTOS/anna.jpg \
            /usr/share/applications/movrik.desktop \
            /usr/share/mime/packages/movrik-kvefile.xml /usr/share/mime/packages/movrik-kvlfile.xml \
            /usr/share/icons/hicolor/16x16/apps/movrik.png /usr/share/icons/hicolor/32x32/apps/movrik.png \
            /usr/share/icons/hicolor/scalable/apps/movrik.svg \
            /usr/share/icons/hicolor/32x32/mimetypes/application-x-kvefile.png \
            /usr/share/icons/hicolor/scalable/mimetypes/application-x-kvlfile.svg \
            /usr/share/man/man1/movrik.1.gz /usr/share/doc/movrik/copyright \
            /usr/share/doc/movrik/changelog.gz; do
  grep -qxF "$file" <<<"$contents" || fail "missing from the package: $file"
done
# Everything below /usr, nothing of the build or the tests.
grep -v -e '^/usr/$' -e '^/usr/bin/' -e '^/usr/share/' -e '^/$' <<<"$contents" |
  sed 's/^/outside \/usr\/bin and \/usr\/share: /' | grep . && status=1
grep -e test -e bench -e desktop_files <<<"$contents" | sed 's/^/not for users: /' | grep . && status=1

# The dependencies, computed from the libraries the program links.
depends=$(dpkg-deb -f "$deb" Depends)
for library in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6; do
  grep -q "\b$library\b" <<<"$depends" || fail "Depends lacks $library: $depends"
done
[ "$(dpkg-deb -f "$deb" Package)" = movrik ] || fail "the package is not called movrik"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "the version is not $version"

# The package's own scripts: none, so removing it (even purging it) touches no user's files.
control=$out/control
dpkg-deb -e "$deb" "$control"
for script in preinst postinst prerm postrm; do
  [ -e "$control/$script" ] && fail "the package has a $script script"
done

# The manual page names every option of the command line.
man_page=$(dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/share/man/man1/movrik.1.gz | gzip -dc)
for option in export-vcard import-vcard help; do
  grep -qF -- "\\-\\-${option//-/\\-}" <<<"$man_page" || fail "the manual page lacks --$option"
done

if command -v desktop-file-validate >/dev/null; then
  dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/share/applications/movrik.desktop >"$out/movrik.desktop"
  desktop-file-validate "$out/movrik.desktop" || fail "the launcher is not a valid desktop entry"
fi

if command -v lintian >/dev/null; then
  # Running as root, lintian wants to be told that this is meant.
  lintian --allow-root --fail-on error "$deb" >"$out/lintian.log" 2>&1 ||
    { cat "$out/lintian.log"; fail "lintian finds errors"; }
  cat "$out/lintian.log"
else
  echo "lintian is not installed: the package's errors are not looked for"
fi

[ $status -eq 0 ] && echo "1 passed, 0 failed"
exit $status
