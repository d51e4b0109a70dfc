#!/usr/bin/env bash
# Sets everything up for the tests, then runs the whole test suite headless
# (scripts/test-env.sh; WAVORIA_SOUND_SERVER=pulseaudio|pipewire picks its
# private sound server). Arguments go to CTest, e.g. -L 'audio|playback'.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$top/scripts/setup.sh" --tests
build=${WAVORIA_BUILD_DIR:-$top/build}
"$top/scripts/test-env.sh" ctest --test-dir "$build" --output-on-failure --timeout 600 "$@"
