# Shared by scripts/run and scripts/test: package installation and the build.
# shellcheck shell=bash

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD_DIR=${MERULIN_BUILD_DIR:-$ROOT/build}

# Everything the build, the program and the tests need, from Debian 12.
PACKAGES=(
    cmake ninja-build g++ clang libclang-rt-14-dev clang-tidy cppcheck
    qt6-base-dev qt6-base-dev-tools libgl-dev libx11-dev libxtst-dev libxdamage-dev
    xvfb xdotool x11-utils imagemagick fonts-dejavu-core
    desktop-file-utils appstream python3 dpkg-dev file binutils
    dbus at-spi2-core python3-pyatspi x11-xkb-utils ibus qt6-gtk-platformtheme qt6ct x11-xserver-utils
    shared-mime-info xdg-utils libglib2.0-bin openbox xclip python3-xlib
    orca speech-dispatcher speech-dispatcher-espeak-ng espeak-ng
    poppler-utils
)

as_root() {
    if [ "$(id -u)" -eq 0 ]; then
        "$@"
    elif command -v sudo >/dev/null 2>&1; then
        sudo "$@"
    else
        echo "need root (or sudo) to run: $*" >&2
        return 1
    fi
}

install_packages() {
    local missing=() package
    for package in "${PACKAGES[@]}"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$package")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    as_root apt-get update -qq
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# build DIR [cmake options...]: configures once, then builds what changed.
build() {
    local dir=$1
    shift
    if [ ! -f "$dir/build.ninja" ]; then
        cmake -S "$ROOT" -B "$dir" -G Ninja "$@"
    fi
    cmake --build "$dir"
}

# Starts a virtual X server on a free display; sets XVFB_PID and DISPLAY.
start_xvfb() {
    local display
    for display in $(seq 90 140); do
        if [ ! -e "/tmp/.X11-unix/X$display" ] && [ ! -e "/tmp/.X$display-lock" ]; then
            # -noreset: otherwise the server resets when its last client
            # leaves and drops a client that is connecting at that moment.
            Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp -noreset >/dev/null 2>&1 &
            XVFB_PID=$!
            export DISPLAY=":$display"
            for _ in $(seq 50); do
                xdpyinfo -display ":$display" >/dev/null 2>&1 && return 0
                sleep 0.1
            done
            kill "$XVFB_PID" 2>/dev/null
        fi
    done
    echo "could not start Xvfb" >&2
    return 1
}
