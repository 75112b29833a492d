#!/usr/bin/env bash
# Makes the Debian package from a build tree with cpack, unpacks it into a scratch root with
# dpkg -x, and checks its control fields, that every file is where the system and the desktop
# look for it and nothing else is there, and that the installed programs run.
#
#   check_deb.sh BUILD_DIR CPACK APP_ID VERSION
set -euo pipefail

build=$1
cpack=$2
id=$3
version=$4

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
# Qt's catalogues, for Qt's own texts in the windows.
[[ ", $depends," =~ ,\ qt6-translations-l10n[,\ ] ]] || fail "Depends lacks qt6-translations-l10n: '$depends'"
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
usr/share/doc/zorvel/copyright
usr/share/icons/hicolor/scalable/apps/$id.svg
usr/share/metainfo/$id.metainfo.xml"
for size in $sizes; do
    expected="$expected
usr/share/icons/hicolor/${size}x${size}/apps/$id.png"
done
actual=$(cd "$root" && find . \( -type f -o -type l \) | sed 's|^\./||' | LC_ALL=C sort)
expected=$(echo "$expected" | LC_ALL=C sort)
if [ "$actual" != "$expected" ]; then
    fail "the package's files differ from the expected ones:"
    diff <(echo "$expected") <(echo "$actual") >&2 || true
fi

for program in zorvel zorvel-render; do
    [ -x "$root/usr/bin/$program" ] || fail "usr/bin/$program is not executable"
    # Nothing points back into the build tree.
    if readelf -d "$root/usr/bin/$program" | grep -E 'R(UN)?PATH' >&2; then
        fail "usr/bin/$program carries a run path"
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
    if desktop-file-validate "$desktop" 2>&1 | grep -E 'error|warning' >&2; then
        fail "desktop-file-validate found faults in the installed desktop entry"
    fi
    appstreamcli validate --no-net "$metainfo" >"$scratch/appstream.log" 2>&1 ||
        { cat "$scratch/appstream.log" >&2; fail "appstreamcli refused the installed metadata"; }
    key() { sed -n "s/^$1=//p" "$desktop"; }
    expect "desktop Icon" "$(key Icon)" "$id"
    expect "desktop Name" "$(key Name)" "Зорвель"
    expect "desktop Categories" "$(key Categories)" "Education;Math;Science;"
    exec=$(key Exec)
    [ -x "$root/usr/bin/${exec%% *}" ] || fail "desktop Exec '$exec' is not an installed program"
    tag() { sed -n "s|.*<$1[^>]*>\([^<]*\)</$1>.*|\1|p" "$metainfo" | head -n 1; }
    expect "metainfo id" "$(tag id)" "$id"
    expect "metainfo launchable" "$(tag launchable)" "$id.desktop"
    expect "metainfo project licence" "$(tag project_license)" "GPL-3.0-or-later"
    release=$(sed -n 's|.*<release version="\([^"]*\)".*|\1|p' "$metainfo" | head -n 1)
    expect "metainfo's newest release" "$release" "$version"
fi

# The installed programs run on the system's Qt, stripped and without the build tree.
export QT_QPA_PLATFORM=offscreen
render="$root/usr/bin/zorvel-render"
if [ -x "$render" ]; then
    expect "installed zorvel-render's trace" \
        "$("$render" --window Constanta --text1 50 --trace 2>/dev/null)" \
        'Message "Введите число от -38 до 39!"'
    "$render" --window Constanta --text1 7 --png "$scratch/seven.png" --scale 2 2>/dev/null ||
        fail "installed zorvel-render could not draw a picture"
    [ -s "$scratch/seven.png" ] || fail "installed zorvel-render wrote no picture"
    "$render" --help | grep -q '^Usage: zorvel-render' || fail "installed zorvel-render --help"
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
