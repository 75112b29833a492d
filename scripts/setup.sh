# Sourced by the scripts: the Debian packages the build and the tests need, installed when
# missing (as root), or named in the one apt-get line to run (otherwise). scripts/run (and
# scripts/pictures) install only what building and running the program need; scripts/test,
# scripts/fuzz and scripts/bench add what their builds and checks need besides.

# Building the release (the icons are rendered at build time) and running it.
ZORVEL_RUN_PACKAGES=(
    g++ cmake ninja-build pkg-config
    qt6-base-dev qt6-svg-dev libgl-dev libpng-dev
    # The curve's sound on the desktop (QAudioSink).
    qt6-multimedia-dev
    # The number conversions of the core, header-only: writing (fmt) and reading (fast_float).
    libfmt-dev libfast-float-dev
    # Qt's own texts in the session's language (the program loads qtbase_ru from it).
    qt6-translations-l10n
    librsvg2-bin
    # The face of every label, button and picture where "Comic Sans MS" is missing (PT Sans),
    # and a face for the desktop's own texts.
    fonts-paratype fonts-dejavu-core
)

# The benchmarks, and gnuplot, the general plotter that the pictures for paper are timed against.
ZORVEL_BENCH_PACKAGES=(libbenchmark-dev gnuplot-nox)

# Every test (the fuzz targets are built in the same tree as the tests).
ZORVEL_TEST_PACKAGES=(
    libgtest-dev libgmock-dev libbenchmark-dev
    clang-format
    # The manual pages (help2man, in a Russian locale compiled from the locale sources), the
    # desktop entry and metadata checks, and the Debian package with its checks.
    help2man locales man-db
    desktop-file-utils appstream dpkg-dev file lintian
    # The fuzz targets (libFuzzer and the sanitizers' runtime come with clang's compiler-rt) and
    # readable stacks in their reports.
    clang-14 libclang-rt-14-dev llvm-14
    # The test of the real program under a virtual X server and a window manager: input, window
    # places, screenshots, closing windows.
    xvfb xauth xdotool x11-utils openbox imagemagick libx11-dev
    # What the program tells screen readers, heard there over AT-SPI on a session bus of its own.
    dbus-daemon at-spi2-core python3-pyatspi
    # Vector pictures and sheets read back: PDF pages to images and to text.
    poppler-utils
)

# The browser edition (scripts/web) and its tests: emscripten and node with the build tools, the
# core's number conversions for the page's binding, the font subsetting (fontTools with
# brotli for WOFF2) and the label face, the icons, and Chromium for the page's tests (Firefox ESR
# too, where the single file is opened from disk once more).
ZORVEL_WEB_PACKAGES=(
    cmake ninja-build emscripten nodejs
    libfmt-dev libfast-float-dev
    python3 python3-fonttools python3-brotli fonts-paratype
    librsvg2-bin
    chromium firefox-esr
)

# Emscripten's own tools load acorn from Debian's shared node modules.
zorvel_web_environment() {
    export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
}

# npm for the tests' node packages: Debian's, unless a node that brings its own is installed.
zorvel_install_npm() {
    command -v npm >/dev/null 2>&1 || zorvel_install npm
}

# How long an apt call waits for another one (another session's, an unattended upgrade) to let
# go of the package database before it gives up.
ZORVEL_APT_LOCK_SECONDS=900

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
    local wait=(-o "DPkg::Lock::Timeout=$ZORVEL_APT_LOCK_SECONDS")
    apt-get "${wait[@]}" update -qq || return 1
    # shellcheck disable=SC2086
    apt-get "${wait[@]}" install -y -qq --no-install-recommends $missing || return 1
}

# The build's parallel jobs: ZORVEL_JOBS where it is set (on a machine shared with others), else
# one a processor.
zorvel_jobs() {
    if [ -n "${ZORVEL_JOBS:-}" ]; then
        echo "$ZORVEL_JOBS"
    else
        nproc 2>/dev/null || echo 2
    fi
}
