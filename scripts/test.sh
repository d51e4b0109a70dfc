#!/usr/bin/env bash
# Sets everything up, then runs the whole test suite headless.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$top/scripts/setup.sh"
build=${WAVORIA_BUILD_DIR:-$top/build}
"$top/scripts/test-env.sh" ctest --test-dir "$build" --output-on-failure --timeout 600 "$@"
