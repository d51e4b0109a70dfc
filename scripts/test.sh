#!/usr/bin/env bash
# Sets everything up for the tests, then runs the whole test suite headless,
# several tests at once, each in a private desktop of its own (scripts/test-env.sh).
#   scripts/test.sh [-j N] [ctest arguments...]   e.g. -L 'audio|playback'
# -j N (or WAVORIA_TEST_JOBS) runs N tests at once; the default is three per
# processor, since most tests wait for real time (streams, timers) rather than
# compute. WAVORIA_SOUND_SERVER=pulseaudio|pipewire picks the tests' sound server;
# a list ("pulseaudio pipewire") runs every test under the first and the audio
# and playback tests under each of the others too.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
jobs=${WAVORIA_TEST_JOBS:-$((3 * $(nproc)))}
args=()
while [ $# -gt 0 ]; do
    case $1 in
    -j)
        jobs=$2
        shift 2
        ;;
    -j*)
        jobs=${1#-j}
        shift
        ;;
    *)
        args+=("$1")
        shift
        ;;
    esac
done
started=$SECONDS
"$top/scripts/setup.sh" --tests
echo "test.sh: set up and built in $((SECONDS - started)) s" >&2
build=${WAVORIA_BUILD_DIR:-$top/build}
ctest --test-dir "$build" -j"$jobs" --output-on-failure --timeout 600 "${args[@]}"
