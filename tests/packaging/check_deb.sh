#!/usr/bin/env bash
# Makes the Debian package from a build tree with cpack, unpacks it into a scratch root with
# dpkg -x, and checks its control fields, that every file is where the system and the desktop
# look for it and nothing else is there, the programs' hardening, the changelog and the manual
# pages, what lintian says of it, and that the installed programs run.
#
#   check_deb.sh BUILD_DIR CPACK APP_ID VERSION WINDOWS
#
# WINDOWS is the registry's list of plotter windows (plotters/windows.cmake), separated by ",":
# the guide's picture of each is installed.
set -euo pipefail

build=$1
cpack=$2
id=$3
version=$4
IFS=',' read -r -a windows <<<"$5"

here=$(cd "$(dirname "$0")" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0

fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# expect WHAT ACTUAL EXPECTED
expect() {
    if [ "$2" != "$3" ]; then
        fail "$1: got '$2', expected '$3'"
    fi
}

if ! "$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$scratch/out" >"$scratch/cpack.log" 2>&1; then
    cat "$scratch/cpack.log" >&2
    echo "FAIL: cpack could not make the package" >&2
    exit 1
fi
arch=$(dpkg --print-architecture)
deb="$scratch/out/zorvel_${version}_${arch}.deb"
if [ ! -f "$deb" ]; then
    ls -l "$scratch/out" >&2
    echo "FAIL: no package $deb" >&2
    exit 1
fi

# The control fields.
field() { dpkg-deb -f "$deb" "$1"; }
expect Package "$(field Package)" zorvel
expect Version "$(field Version)" "$version"
expect Architecture "$(field Architecture)" "$arch"
expect Section "$(field Section)" education
[[ "$(field Maintainer)" =~ ^[^\<]+\ \<[^@\>]+@[^\>]+\>$ ]] || fail "Maintainer: '$(field Maintainer)'"
[ -n "$(field Description | head -n 1)" ] || fail "Description has no summary line"
# dpkg-shlibdeps found the Qt 6 runtime and the C and C++ runtimes, each with a least version.
depends=$(field Depends)
for package in libqt6core6 libqt6gui6 libqt6widgets6 libc6 libstdc++6; do
    [[ ", $depends," =~ ,\ "$package"\ \(\>=\ [^\)]+\), ]] || fail "Depends lacks $package: '$depends'"
done
# The labels' face, and Qt's catalogues for Qt's own texts in the windows.
for package in fonts-paratype qt6-translations-l10n; do
    [[ ", $depends," =~ ,\ "$package", ]] || fail "Depends lacks $package: '$depends'"
done
expect Recommends "$(field Recommends)" "qt6-wayland"
# Every file belongs to root.
owners=$(dpkg-deb --contents "$deb" | awk '{print $2}' | sort -u)
expect "owners" "$owners" "root/root"

# The files, and nothing besides them.
root="$scratch/root"
dpkg -x "$deb" "$root"
sizes="16 22 24 32 48 64 128 256"
expected="usr/bin/zorvel
usr/bin/zorvel-render
usr/share/applications/$id.desktop
usr/share/doc/zorvel/changelog.gz
usr/share/doc/zorvel/copyright
usr/share/doc/zorvel/examples/lesson.txt
usr/share/doc/zorvel/guide.md
usr/share/man/man1/zorvel.1.gz
usr/share/man/man1/zorvel-render.1.gz
usr/share/man/ru/man1/zorvel.1.gz
usr/share/man/ru/man1/zorvel-render.1.gz
usr/share/icons/hicolor/scalable/apps/$id.svg
usr/share/metainfo/$id.metainfo.xml"
for size in $sizes; do
    expected="$expected
usr/share/icons/hicolor/${size}x${size}/apps/$id.png"
done
for window in "${windows[@]}"; do
    expected="$expected
usr/share/doc/zorvel/${window,,}.png"
done
actual=$(cd "$root" && find . \( -type f -o -type l \) | sed 's|^\./||' | LC_ALL=C sort)
expected=$(echo "$expected" | LC_ALL=C sort)
if [ "$actual" != "$expected" ]; then
    fail "the package's files differ from the expected ones:"
    diff <(echo "$expected") <(echo "$actual") >&2 || true
fi

for program in zorvel zorvel-render; do
    binary="$root/usr/bin/$program"
    [ -x "$binary" ] || fail "usr/bin/$program is not executable"
    # Nothing points back into the build tree.
    if readelf -d "$binary" | grep -E 'R(UN)?PATH' >&2; then
        fail "usr/bin/$program carries a run path"
    fi
    # Full RELRO: a read-only relocation segment, every symbol bound at start.
    readelf -lW "$binary" | grep -q GNU_RELRO || fail "usr/bin/$program has no RELRO segment"
    readelf -dW "$binary" | grep -q -E 'FLAGS.*\bNOW\b' ||
        fail "usr/bin/$program is not bound immediately"
    # Stripped, the toolchain's notes included.
    if readelf -SW "$binary" | grep -q -E '\] \.(comment|symtab) '; then
        fail "usr/bin/$program keeps .comment or its symbol table"
    fi
done

# Each PNG icon has the size its folder names (the width and height of the PNG header).
for size in $sizes; do
    png="$root/usr/share/icons/hicolor/${size}x${size}/apps/$id.png"
    [ -f "$png" ] || continue
    read -r -a header < <(od -An -tu1 -w24 -N24 "$png")
    magic="${header[1]} ${header[2]} ${header[3]}"
    expect "$size icon's signature" "$magic" "80 78 71"
    width=$(( (header[16] << 24) | (header[17] << 16) | (header[18] << 8) | header[19] ))
    height=$(( (header[20] << 24) | (header[21] << 16) | (header[22] << 8) | header[23] ))
    expect "${size}x${size} icon" "${width}x${height}" "${size}x${size}"
done

# The desktop entry and the metadata as installed, read by the desktop's own tools, name each other
# and the icon by the one application id.
desktop="$root/usr/share/applications/$id.desktop"
metainfo="$root/usr/share/metainfo/$id.metainfo.xml"
if [ -f "$desktop" ] && [ -f "$metainfo" ]; then
    if desktop-file-validate "$desktop" 2>&1 | grep -E 'error|warning|hint' >&2; then
        fail "desktop-file-validate found faults in the installed desktop entry"
    fi
    appstreamcli validate --no-net "$metainfo" >"$scratch/appstream.log" 2>&1 ||
        { cat "$scratch/appstream.log" >&2; fail "appstreamcli refused the installed metadata"; }
    # key KEY [GROUP]: the key's value in the group (the main one unless told).
    key() {
        local group="${2:-Desktop Entry}"
        sed -n "/^\[$group\]\$/,/^\[/ s/^$1=//p" "$desktop"
    }
    expect "desktop Icon" "$(key Icon)" "$id"
    expect "desktop Name" "$(key Name)" "Зорвель"
    # One main category, with Math as the additional one.
    expect "desktop Categories" "$(key Categories)" "Education;Math;"
    exec=$(key Exec)
    [ -x "$root/usr/bin/${exec%% *}" ] || fail "desktop Exec '$exec' is not an installed program"
    # The action that starts the program at twice the size, for a class's projector.
    expect "desktop Actions" "$(key Actions)" "large;"
    expect "desktop action's Name" "$(key Name 'Desktop Action large')" "Зорвель (крупно)"
    expect "desktop action's Exec" "$(key Exec 'Desktop Action large')" "zorvel --zoom 2"
    tag() { sed -n "s|.*<$1[^>]*>\([^<]*\)</$1>.*|\1|p" "$metainfo" | head -n 1; }
    expect "metainfo id" "$(tag id)" "$id"
    expect "metainfo launchable" "$(tag launchable)" "$id.desktop"
    expect "metainfo project licence" "$(tag project_license)" "GPL-3.0-or-later"
    release=$(sed -n 's|.*<release version="\([^"]*\)".*|\1|p' "$metainfo" | head -n 1)
    expect "metainfo's newest release" "$release" "$version"
fi

# The changelog: a Debian changelog whose newest entry is this version, dated as the metadata's
# newest release.
changelog="$root/usr/share/doc/zorvel/changelog.gz"
if [ -f "$changelog" ]; then
    zcat "$changelog" >"$scratch/changelog"
    expect "changelog's newest version" "$(dpkg-parsechangelog -l "$scratch/changelog" -S Version)" \
        "$version"
    expect "changelog's source" "$(dpkg-parsechangelog -l "$scratch/changelog" -S Source)" zorvel
    if [ -f "$metainfo" ]; then
        released=$(sed -n 's|.*<release version="[^"]*" date="\([^"]*\)".*|\1|p' "$metainfo" |
            head -n 1)
        expect "changelog's date" \
            "$(date -u -d "$(dpkg-parsechangelog -l "$scratch/changelog" -S Date)" +%F)" "$released"
    fi
fi

# The manual pages read without a complaint from man, each in its language, and name every
# option that the program's --help names in that language (the pages are made from it).
export QT_QPA_PLATFORM=offscreen
for program in zorvel zorvel-render; do
    [ -x "$root/usr/bin/$program" ] || continue
    for language in en ru; do
        case "$language" in
        en) page="$root/usr/share/man/man1/$program.1.gz" heading="^NAME$" ;;
        ru) page="$root/usr/share/man/ru/man1/$program.1.gz" heading="^ИМЯ$" ;;
        esac
        [ -f "$page" ] || continue
        warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>&1 >"$scratch/page.txt") ||
            fail "man could not read $page"
        [ -z "$warnings" ] || fail "man warns about $page: $warnings"
        grep -q "$heading" "$scratch/page.txt" || fail "$page is not in its language ($heading)"
        for option in $("$root/usr/bin/$program" --help | sh "$here/../../man/help_half.sh" "$language" |
            grep -o -E -- '--[a-z0-9-]+' | sort -u); do
            grep -q -- "$option" "$scratch/page.txt" || fail "$page lacks $option"
        done
    done
done

# lintian, Debian's own checks of a package: an error or a warning fails; what it says is shown.
if lintian --info --fail-on error,warning "$deb" >"$scratch/lintian.log" 2>&1; then
    grep -v '^running with root privileges' "$scratch/lintian.log" || true
else
    grep -v '^running with root privileges' "$scratch/lintian.log" >&2
    fail "lintian found errors or warnings in the package"
fi

# The installed programs run on the system's Qt, stripped and without the build tree.
render="$root/usr/bin/zorvel-render"
if [ -x "$render" ]; then
    expect "installed zorvel-render's trace" \
        "$("$render" --window Constanta --text1 50 --trace 2>/dev/null)" \
        'Message "Введите число от -38 до 39!"'
    "$render" --window Constanta --text1 7 --png "$scratch/seven.png" --scale 2 2>/dev/null ||
        fail "installed zorvel-render could not draw a picture"
    [ -s "$scratch/seven.png" ] || fail "installed zorvel-render wrote no picture"
    help=$("$render" --help)
    grep -q '^Usage: zorvel-render' <<<"$help" || fail "installed zorvel-render --help"
    expect "installed zorvel-render --version" "$("$render" --version)" "zorvel-render $version"
fi
# zorvel answers --help and --version without a window system.
if [ -x "$root/usr/bin/zorvel" ]; then
    # Read whole before it is searched: grep -q ends at the first match, and a writer still
    # writing then ends on a broken pipe.
    help=$(env -u QT_QPA_PLATFORM -u DISPLAY -u WAYLAND_DISPLAY "$root/usr/bin/zorvel" --help)
    grep -q '^Usage: zorvel' <<<"$help" || fail "installed zorvel --help"
    expect "installed zorvel --version" \
        "$(env -u QT_QPA_PLATFORM -u DISPLAY -u WAYLAND_DISPLAY "$root/usr/bin/zorvel" --version)" \
        "zorvel $version"
fi
# The program has no way out but its windows: it must still be running when it is stopped.
if [ -x "$root/usr/bin/zorvel" ]; then
    status=0
    timeout 3 "$root/usr/bin/zorvel" >/dev/null 2>&1 || status=$?
    expect "installed zorvel, stopped after 3 seconds (124: it was still running)" "$status" 124
fi

if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) of the Debian package failed" >&2
    exit 1
fi
echo "The Debian package $(basename "$deb") holds every file where it belongs."
