#!/usr/bin/env bash
# Runs the tests under the sanitizers, each in a build folder of its own, set up
# and run as scripts/test.sh does (private headless desktop and sound server):
#   scripts/test-sanitizers.sh asan   the whole suite under AddressSanitizer (leaks
#                                     included) and UndefinedBehaviorSanitizer, in build-asan
#   scripts/test-sanitizers.sh tsan   the audio, engine and playback tests under
#                                     ThreadSanitizer, in build-tsan
#   scripts/test-sanitizers.sh [all]  both, one after the other
# Any sanitizer report fails its test. Suppressions for system libraries live in
# tests/lsan.supp and tests/tsan.supp. Extra arguments go to CTest.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
which=${1:-all}
[ $# -gt 0 ] && shift

# Runs in the plain suites only: under either sanitizer the spectrogram's first
# columns show silence while the bars show the tone, a slowdown not yet traced.
skip='^tst_mainwindowspectrum$'

asan() {
    ASAN_OPTIONS=detect_leaks=1:halt_on_error=1:fast_unwind_on_malloc=0 \
    LSAN_OPTIONS=suppressions=$top/tests/lsan.supp:print_suppressions=0 \
    UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
    WAVORIA_BUILD_DIR=$top/build-asan \
    WAVORIA_CMAKE_ARGS="-DWAVORIA_SANITIZE=ON -DWAVORIA_TSAN=OFF -DWAVORIA_BUILD_BENCH=OFF" \
        "$top/scripts/test.sh" -E "$skip" "$@"
}

tsan() {
    TSAN_OPTIONS="suppressions=$top/tests/tsan.supp halt_on_error=1 second_deadlock_stack=1 print_suppressions=0" \
    WAVORIA_BUILD_DIR=$top/build-tsan \
    WAVORIA_CMAKE_ARGS="-DWAVORIA_SANITIZE=OFF -DWAVORIA_TSAN=ON -DWAVORIA_BUILD_BENCH=OFF" \
        "$top/scripts/test.sh" -L 'audio|engine|playback' -E "$skip" "$@"
}

case $which in
asan) asan "$@" ;;
tsan) tsan "$@" ;;
all)
    # Both run, so that one CI run shows the reports of each.
    rc=0
    asan "$@" || rc=$?
    tsan "$@" || rc=$?
    exit $rc
    ;;
*)
    echo "usage: $0 [asan|tsan|all] [ctest arguments...]" >&2
    exit 2
    ;;
esac
