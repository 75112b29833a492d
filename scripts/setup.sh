# Sourced by the scripts: the Debian packages the build and the tests need, installed when
# missing (as root), or named in the one apt-get line to run (otherwise).

ZORVEL_PACKAGES=(
    g++ cmake ninja-build pkg-config
    qt6-base-dev libgl-dev
    # Qt's own texts in the session's language (the program loads qtbase_ru from it).
    qt6-translations-l10n
    libgtest-dev libgmock-dev libbenchmark-dev
    fonts-dejavu-core
    clang-format
    # The icons, the desktop entry and metadata checks, and the Debian package.
    librsvg2-bin
    desktop-file-utils appstream dpkg-dev file
    # The fuzz targets (libFuzzer and the sanitizers' runtime come with clang's compiler-rt) and
    # readable stacks in their reports.
    clang-14 libclang-rt-14-dev llvm-14
    # The test of the real program under a virtual X server and a window manager: input, window
    # places, screenshots, closing windows.
    xvfb xauth xdotool x11-utils openbox imagemagick libx11-dev
)

zorvel_missing_packages() {
    local missing=()
    local package
    for package in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$package")
        fi
    done
    echo "${missing[@]}"
}

# zorvel_install PACKAGE...: installs the missing ones, or explains how to.
zorvel_install() {
    local missing
    missing=$(zorvel_missing_packages "$@")
    [ -z "$missing" ] && return 0
    if [ "$(id -u)" -ne 0 ]; then
        echo "Some Debian packages are missing. Install them with:" >&2
        echo "  sudo apt-get install -y $missing" >&2
        return 1
    fi
    echo "Installing: $missing"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq || return 1
    # shellcheck disable=SC2086
    apt-get install -y -qq --no-install-recommends $missing || return 1
}

zorvel_jobs() {
    nproc 2>/dev/null || echo 2
}
