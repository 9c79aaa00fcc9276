#!/usr/bin/env bash
# Installs into a temporary prefix and checks what a desktop expects of it, then
# builds the Debian package and starts the program from its contents.
# usage: check_install.sh BUILD_DIR
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cmake --install "$build" --prefix "$work/prefix" >/dev/null
id=org.merulin.Merulin
for file in \
    bin/merulin \
    share/applications/$id.desktop \
    share/metainfo/$id.metainfo.xml \
    share/mime/packages/$id.xml \
    share/icons/hicolor/16x16/apps/$id.png \
    share/icons/hicolor/32x32/apps/$id.png \
    share/icons/hicolor/scalable/apps/$id.svg \
    share/merulin/Merulin.hlp; do
    [ -f "$work/prefix/$file" ] || { echo "not installed: $file"; exit 1; }
done
file "$work/prefix/share/icons/hicolor/16x16/apps/$id.png" | grep '16 x 16' >/dev/null
file "$work/prefix/share/icons/hicolor/32x32/apps/$id.png" | grep '32 x 32' >/dev/null
desktop-file-validate "$work/prefix/share/applications/$id.desktop"
appstreamcli validate --no-net "$work/prefix/share/metainfo/$id.metainfo.xml"

# Puzzle files are known by their type, and the program opens them.
type=application/x-merulin-puzzle
grep -x "MimeType=$type;" "$work/prefix/share/applications/$id.desktop" >/dev/null
grep -x 'Exec=merulin %f' "$work/prefix/share/applications/$id.desktop" >/dev/null
grep "<mediatype>$type</mediatype>" "$work/prefix/share/metainfo/$id.metainfo.xml" >/dev/null
update-mime-database "$work/prefix/share/mime" >/dev/null
# Outside a desktop session xdg-mime asks File::MimeInfo's mimetype, which reads
# the database just made.
printf "%081d" 0 > "$work/game.mrl"
found=$(XDG_DATA_DIRS="$work/prefix/share" XDG_DATA_HOME="$work/none" xdg-mime query filetype "$work/game.mrl")
[ "$found" = "$type" ] || { echo "xdg-mime says $work/game.mrl is '$found', not $type"; exit 1; }

(cd "$build" && cpack -G DEB -B "$work/package" >/dev/null)
deb=$(ls "$work"/package/*.deb)
dpkg-deb --info "$deb" | grep -E '^ Depends:.*libqt6widgets6'
dpkg-deb --contents "$deb" | grep './usr/bin/merulin$' >/dev/null
dpkg-deb --extract "$deb" "$work/root"

# The packaged program starts and keeps running until it is told to end.
QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=$work "$work/root/usr/bin/merulin" &
program=$!
sleep 2
kill -0 "$program"
kill "$program"
wait "$program" || true
echo "install and package: fine"
