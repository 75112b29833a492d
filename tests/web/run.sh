#!/usr/bin/env bash
# Builds the browser edition into BUILD-WEB and runs its tests against the desktop build in
# DESKTOP-BUILD (its zorvel-render):
#     tests/web/run.sh DESKTOP-BUILD BUILD-WEB
# The node packages come from the lock file (npm ci); ZORVEL_WEB_SCREENSHOT, if set, is where
# the page test writes its screenshot of a built window.
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/setup.sh
desktop_build=$(realpath -- "$1")
web_build=$2

zorvel_web_environment
cmake --preset web -B "$web_build" -DZORVEL_WERROR=ON >/dev/null
cmake --build "$web_build" -j "$(zorvel_jobs)"
web_build=$(realpath -- "$web_build")
(cd tests/web && npm ci --no-audit --no-fund --loglevel=error)

export ZORVEL_DESKTOP_RENDER=$desktop_build/tools/render/zorvel-render
# The desktop's pictures are the tests' oracle: without them the parity test would only skip.
[ -x "$ZORVEL_DESKTOP_RENDER" ] || {
    echo "tests/web/run.sh: no $ZORVEL_DESKTOP_RENDER: build $desktop_build first" >&2
    exit 1
}
export ZORVEL_WEB_RENDER=$web_build/zorvel-render.js
export ZORVEL_SITE=$web_build/site
export ZORVEL_SINGLE_FILE=$web_build/zorvel.html
export QT_QPA_PLATFORM=offscreen
# Chromium names a download in the file system's encoding, which it takes from the locale: with no
# locale set (a fresh Debian's root, the C locale) «y = log₂ x.png» is saved as "download". The
# tests run in a UTF-8 locale where the session has none.
[ "$(locale charmap 2>/dev/null)" = UTF-8 ] || export LC_ALL=C.UTF-8
# One file at a time (node 18's runner takes no concurrency option): the parity test keeps every
# core busy. Each runs whatever became of the one before; the end names those that failed.
failed=()
for tests in parity sound binding page single_file; do
    node --test "tests/web/$tests.test.mjs" || failed+=("$tests.test.mjs")
done
if [ ${#failed[@]} -gt 0 ]; then
    echo "tests/web/run.sh: FAILED: ${failed[*]}" >&2
    exit 1
fi
