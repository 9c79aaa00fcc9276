#!/usr/bin/env bash
# Installs into a temporary prefix and checks what a desktop expects of it, then
# builds the Debian package and starts the program from its contents.
# usage: check_install.sh BUILD_DIR MIME_PROBE
set -euo pipefail
build=$1
probe=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cmake --install "$build" --prefix "$work/prefix" >/dev/null

# no_search_path PROGRAM: the program finds its libraries in the system's
# folders only. Every room is a static library, so it needs no RPATH or
# RUNPATH, and the loader reads an empty entry in either as the current folder:
# a library planted where the program is started would be loaded.
no_search_path() {
    local dynamic tried
    dynamic=$(readelf -d "$1")
    grep -q '(NEEDED)' <<<"$dynamic" || { echo "no dynamic section read from $1"; exit 1; }
    if grep -E '\((RPATH|RUNPATH)\)' <<<"$dynamic"; then
        echo "$1 has a library search path"
        exit 1
    fi
    # What the loader tries, started from an empty folder: only absolute paths.
    mkdir "$work/here"
    tried=$(cd "$work/here" && LD_DEBUG=libs QT_QPA_PLATFORM=offscreen "$1" --version 2>&1 >/dev/null |
        sed -n 's/.*trying file=//p')
    rmdir "$work/here"
    [ -n "$tried" ] || { echo "the loader said nothing of $1's libraries"; exit 1; }
    if grep -v '^/' <<<"$tried"; then
        echo "$1 looks for libraries in the folder it is started from"
        exit 1
    fi
}
no_search_path "$build/merulin"
no_search_path "$work/prefix/bin/merulin"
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
# On a desktop the program's type is merged with the system's own database,
# which has another type for *.mrl (an MRML playlist): ours must win there, as
# the desktop's tools and Qt see it. GNOME, Xfce, MATE, Cinnamon and LXDE ask
# GIO, which xdg-mime does when it is told it runs on one of them.
printf "%081d" 0 > "$work/game.mrl"
# names TOOL ANSWER WANTED: fails unless the tool's answer is the wanted one.
names() {
    [ "$2" = "$3" ] || { echo "$1 says '$2', not $3 ($where)"; exit 1; }
}
# check_types DATA_DIRS: what a desktop whose data folders are DATA_DIRS says.
check_types() {
    local desktop=(env XDG_DATA_DIRS="$1" XDG_DATA_HOME="$work/none" XDG_CONFIG_HOME="$work/none"
                   XDG_CONFIG_DIRS="$work/none" XDG_CURRENT_DESKTOP=GNOME)
    names "xdg-mime for the system's own files" \
        "$("${desktop[@]}" xdg-mime query filetype /usr/share/mime/packages/freedesktop.org.xml)" application/xml
    names "xdg-mime for $work/game.mrl" "$("${desktop[@]}" xdg-mime query filetype "$work/game.mrl")" "$type"
    names "gio for $work/game.mrl" "$("${desktop[@]}" gio info -a standard::content-type "$work/game.mrl" |
        sed -n 's/^ *standard::content-type: //p')" "$type"
    # Qt says the type and what it is a kind of: a puzzle is text too.
    names "Qt for $work/game.mrl" "$("${desktop[@]}" QT_QPA_PLATFORM=offscreen "$probe" "$work/game.mrl")" \
        "$type text/plain"
    names "xdg-mime for the default program" "$("${desktop[@]}" xdg-mime query default "$type")" "$id.desktop"
}
update-mime-database "$work/prefix/share/mime" >/dev/null
update-desktop-database "$work/prefix/share/applications"
# Installed in a prefix of its own (~/.local, /usr/local), ahead of the system's.
where="our prefix, then /usr/share"
check_types "$work/prefix/share:/usr/share"
# Installed with the system's packages (the .deb): one database holds both.
where="one database with the system's types"
mkdir -p "$work/system/mime/packages"
cp /usr/share/mime/packages/*.xml "$work/prefix/share/mime/packages/$id.xml" "$work/system/mime/packages/"
cp -r "$work/prefix/share/applications" "$work/system/"
update-mime-database "$work/system/mime" >/dev/null
check_types "$work/system"

(cd "$build" && cpack -G DEB -B "$work/package" >/dev/null)
deb=$(ls "$work"/package/*.deb)
dpkg-deb --info "$deb" | grep -E '^ Depends:.*libqt6widgets6'
dpkg-deb --contents "$deb" | grep './usr/bin/merulin$' >/dev/null
dpkg-deb --extract "$deb" "$work/root"
no_search_path "$work/root/usr/bin/merulin"

# The packaged program starts and shows its window.
source "$(dirname "$0")/../../scripts/common.sh"
start_xvfb
XDG_RUNTIME_DIR=$work "$work/root/usr/bin/merulin" &
program=$!
trap 'kill "$program" "$XVFB_PID" 2>/dev/null; rm -rf "$work"' EXIT
timeout 20 xdotool search --sync --onlyvisible --name '^Merulin$' >/dev/null ||
    { echo "the packaged program showed no window"; exit 1; }
kill -0 "$program"
echo "install and package: fine"
