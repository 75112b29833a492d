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
# One file at a time (node 18's runner takes no concurrency option): the parity test keeps every
# core busy.
node --test tests/web/parity.test.mjs
node --test tests/web/page.test.mjs
node --test tests/web/single_file.test.mjs
