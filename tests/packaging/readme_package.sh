#!/usr/bin/env bash
# Makes the Debian package as the README tells an administrator to, in a copy of the sources where
# scripts/run has built first (its build-release/ has no manual pages), and checks that the
# package holds the manual pages of both programs in both languages and that lintian finds no
# error or warning in it.
#
#   tests/packaging/readme_package.sh [SOURCE_DIR]
#
# The commands are read from the README's section "Installing the Debian package": the first block
# of commands builds the package, the second installs it (its file name is checked, not run).
# Exits 0 when everything held, 1 when something did not; where a tool is missing it prints one
# line beginning with SKIP and exits 0, unless ZORVEL_REQUIRE_TOOLS=1 (scripts/test and CI set
# it), where the missing tool fails the test.
set -euo pipefail

source=$(cd "${1:-$(dirname "$0")/../..}" && pwd)
for tool in cmake ninja cpack dpkg-deb lintian help2man; do
    command -v "$tool" >/dev/null && continue
    reason="$tool is not installed (scripts/setup.sh lists its package)"
    if [ "${ZORVEL_REQUIRE_TOOLS:-}" = 1 ]; then
        echo "readme package test: FAILED: $reason; this run requires every test tool" \
            "(ZORVEL_REQUIRE_TOOLS=1)" >&2
        exit 1
    fi
    echo "SKIP readme package test: $reason; a run with ZORVEL_REQUIRE_TOOLS=1," \
        "as scripts/test's, fails here"
    exit 0
done
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() {
    echo "readme package test: FAILED: $*" >&2
    exit 1
}
step() { echo "readme package test: $*"; }

# The sources as a fresh clone has them: the tracked files and the new ones, no build trees (in
# sources that are no git work tree: everything but the build trees).
copy="$scratch/zorvel"
mkdir -p "$copy"
if git -C "$source" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    (cd "$source" && git ls-files -z --cached --others --exclude-standard |
        xargs -0 -I{} find {} -maxdepth 0 -type f -print0 | tar --null -T - -cf -) |
        tar -C "$copy" -xf -
else
    tar -C "$source" --exclude='./build*' -cf - . | tar -C "$copy" -xf -
fi

# scripts/run first: it builds build-release/ and starts the program, which here ends at its
# first paint on the offscreen platform.
(cd "$copy" && env QT_QPA_PLATFORM=offscreen ZORVEL_EXIT_AFTER_FIRST_PAINT=1 \
    bash scripts/run >"$scratch/run.log" 2>&1) || { cat "$scratch/run.log" >&2; fail "scripts/run"; }
step "scripts/run built build-release/ and started the program"

# The README's blocks of commands in the section, each a run of lines indented by four blanks.
section=$(sed -n '/^## Installing the Debian package$/,/^## /p' "$copy/README.md")
mapfile -d '' commands < <(awk '/^    /{ sub(/^    /, ""); block = block $0 "\n"; next }
                                block != "" { printf "%s%c", block, 0; block = "" }' <<<"$section")
[ "${#commands[@]}" -ge 2 ] || fail "the README's section has no two blocks of commands"
step "the README's commands: $(tr '\n' ';' <<<"${commands[0]}")"
(cd "$copy" && bash -euo pipefail -c "${commands[0]}" >"$scratch/package.log" 2>&1) ||
    { cat "$scratch/package.log" >&2; fail "the README's commands failed"; }

# The file the README installs.
pattern=$(sed -n 's/^apt install \.\/\(.*\)$/\1/p' <<<"${commands[1]}")
[ -n "$pattern" ] || fail "the README installs no ./FILE: ${commands[1]}"
# shellcheck disable=SC2206
debs=($copy/$pattern)
[ "${#debs[@]}" -eq 1 ] && [ -f "${debs[0]}" ] || fail "no package $pattern was made"
deb=${debs[0]}
step "made $(basename "$deb")"

contents=$(dpkg-deb --contents "$deb")
for page in man/man1/zorvel.1.gz man/man1/zorvel-render.1.gz man/ru/man1/zorvel.1.gz \
    man/ru/man1/zorvel-render.1.gz; do
    grep -q -F "./usr/share/$page" <<<"$contents" || fail "the package has no usr/share/$page"
done
step "the package holds both programs' manual pages in English and Russian"
if ! lintian --fail-on error,warning "$deb" >"$scratch/lintian.log" 2>&1; then
    grep -v '^running with root privileges' "$scratch/lintian.log" >&2
    fail "lintian found errors or warnings in the package"
fi
step "lintian finds no error or warning"
