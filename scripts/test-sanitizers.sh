#!/usr/bin/env bash
# Runs the tests under the sanitizers, each in a build folder of its own, set up
# and run as scripts/test.sh does (private headless desktop and sound server):
#   scripts/test-sanitizers.sh asan   the whole suite under AddressSanitizer (leaks
#                                     included) and UndefinedBehaviorSanitizer, in build-asan
#   scripts/test-sanitizers.sh tsan   the audio, engine and playback tests under
#                                     ThreadSanitizer, in build-tsan
#   scripts/test-sanitizers.sh [all]  both, one after the other
# Any sanitizer report fails the run, also one from a program a test starts; the
# reports are printed at the end. Suppressions for system libraries live in
# tests/lsan.supp and tests/tsan.supp. Extra arguments go to CTest.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
which=${1:-all}
[ $# -gt 0 ] && shift

# sanitized KIND [ctest arguments...]: builds build-KIND with that sanitizer and
# runs its tests. Every report goes to a file of its own (log_path), also from the
# programs the tests start (the player, wavoria-play); any file left fails the run.
sanitized() {
    local kind=$1 rc=0
    shift
    local build=$top/build-$kind
    local dir=$build/sanitizer-reports
    local settings=() labels=()
    case $kind in
    asan)
        settings=(
            "ASAN_OPTIONS=detect_leaks=1:halt_on_error=1:fast_unwind_on_malloc=0:log_path=$dir/asan"
            "LSAN_OPTIONS=suppressions=$top/tests/lsan.supp:print_suppressions=0"
            "UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1:log_path=$dir/ubsan"
            "WAVORIA_CMAKE_ARGS=-DWAVORIA_SANITIZE=ON -DWAVORIA_TSAN=OFF -DWAVORIA_BUILD_BENCH=OFF")
        ;;
    tsan)
        settings=(
            "TSAN_OPTIONS=suppressions=$top/tests/tsan.supp halt_on_error=1 second_deadlock_stack=1 print_suppressions=0 log_path=$dir/tsan"
            "WAVORIA_CMAKE_ARGS=-DWAVORIA_SANITIZE=OFF -DWAVORIA_TSAN=ON -DWAVORIA_BUILD_BENCH=OFF"
            "WAVORIA_BUILD_TARGETS=tests-audio tests-engine tests-playback")
        labels=(-L 'audio|engine|playback')
        ;;
    esac
    rm -rf "$dir"
    mkdir -p "$dir"
    # Under the first sound server only (the plain suite covers the others).
    local sound=${WAVORIA_SOUND_SERVER:-}
    env "${settings[@]}" "WAVORIA_BUILD_DIR=$build" "WAVORIA_SOUND_SERVER=${sound%% *}" \
        "$top/scripts/test.sh" "${labels[@]}" "$@" || rc=$?
    local found
    found=$(find "$dir" -type f | sort)
    for f in $found; do
        echo "=== sanitizer report $f"
        head -c 20000 "$f"
    done
    [ -z "$found" ] || rc=1
    return $rc
}

case $which in
asan | tsan) sanitized "$which" "$@" ;;
all)
    # Both run, so that one CI run shows the reports of each.
    rc=0
    sanitized asan "$@" || rc=$?
    sanitized tsan "$@" || rc=$?
    exit $rc
    ;;
*)
    echo "usage: $0 [asan|tsan|all] [ctest arguments...]" >&2
    exit 2
    ;;
esac
