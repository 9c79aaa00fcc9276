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

# The package manager's locks: dpkg's, taken by every install, and the package
# lists', taken by apt-get update.
PACKAGE_LOCKS=(/var/lib/dpkg/lock-frontend /var/lib/dpkg/lock /var/lib/apt/lists/lock)

# package_lock_held: whether a process holds one of those locks. The kernel's
# table of locks names each file by device and inode, and anyone may read it.
package_lock_held() {
    local lock device inode major minor
    for lock in "${PACKAGE_LOCKS[@]}"; do
        [ -e "$lock" ] || continue
        read -r device inode < <(stat -c '%d %i' "$lock")
        major=$(( ((device >> 8) & 0xfff) | ((device >> 32) & ~0xfff) ))
        minor=$(( (device & 0xff) | ((device >> 12) & ~0xff) ))
        grep -q " $(printf '%02x:%02x:%d' "$major" "$minor" "$inode") " /proc/locks && return 0
    done
    return 1
}

# wait_for_package_locks DEADLINE: waits while another install (a desktop's
# daily upgrade, say) holds the package manager, until $SECONDS reaches DEADLINE.
wait_for_package_locks() {
    local told=""
    while package_lock_held; do
        if [ "$SECONDS" -ge "$1" ]; then
            echo "The package manager was still busy after 10 minutes; try again when the other install ends." >&2
            return 1
        fi
        if [ -z "$told" ]; then
            echo "Another install is using the package manager: waiting for it, up to 10 minutes."
            told=yes
        fi
        sleep 2
    done
}

install_packages() {
    local missing=() package deadline=$((SECONDS + 600))
    for package in "${PACKAGES[@]}"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$package")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    # apt-get waits for dpkg's lock itself when told how long; the wait before
    # each call covers the lists' lock too, and says why nothing happens.
    local wait=(-o "DPkg::Lock::Timeout=600")
    wait_for_package_locks "$deadline" || return 1
    as_root apt-get "${wait[@]}" update -qq
    wait_for_package_locks "$deadline" || return 1
    as_root env DEBIAN_FRONTEND=noninteractive apt-get "${wait[@]}" install -y -qq --no-install-recommends "${missing[@]}"
}

# build DIR [cmake options...]: configures when the folder is new or was
# configured with other options (from a fresh cache, so an option left out is
# gone too), then builds what changed.
build() {
    local dir=$1 options
    shift
    options=$(printf '%s\n' -G Ninja "$@")
    if [ ! -f "$dir/build.ninja" ] || [ "$(cat "$dir/merulin-options" 2>/dev/null)" != "$options" ]; then
        cmake --fresh -S "$ROOT" -B "$dir" -G Ninja "$@" || return 1
        printf '%s\n' "$options" >"$dir/merulin-options"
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
