#!/usr/bin/env bash
# Builds the fuzz targets with clang's libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer in a build folder of their own, then fuzzes each
# target for SECONDS (in JOBS parallel processes) from its seed corpus and
# prints the executions and findings. Findings (crash-*, leak-*, timeout-*,
# oom-*) stay in FINDINGS_DIR; add a fixed one to tests/data/fuzz/<target>/.
#   scripts/fuzz.sh [SECONDS] [TARGETS...]      (default: 60 s, every target)
# Environment: FUZZ_BUILD (build folder, default <checkout>/build-fuzz),
# FINDINGS_DIR (default $FUZZ_BUILD/findings), FUZZ_JOBS (processes per target,
# default 1), FUZZ_TARGETS_AT_ONCE (targets fuzzed side by side, default one per
# processor over FUZZ_JOBS), FUZZ_RUNS (stop a target after this many
# executions, default: no limit), FUZZ_NO_BUILD=1 to use the binaries as they are.
# Exits 1 when any target found something (or could not run).
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
SECS=${1:-60}
shift || true
BUILD=${FUZZ_BUILD:-$top/build-fuzz}
FINDINGS=${FINDINGS_DIR:-$BUILD/findings}
JOBS=${FUZZ_JOBS:-1}
RUNS=${FUZZ_RUNS:--1}
all=(chunked icysplit url httpresponse stationlist playlist tagtext historyblock hls timedid3)
targets=("${@:-${all[@]}}")

command -v clang++-14 >/dev/null || { echo "missing: clang-14 (and libclang-rt-14-dev)" >&2; exit 1; }
if [ "${FUZZ_NO_BUILD:-0}" != 1 ]; then
    flags="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
    # Line tables are all a finding's stack trace needs, and build much faster.
    args=(-DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_BUILD_TYPE=RelWithDebInfo
        "-DCMAKE_CXX_FLAGS=$flags" "-DCMAKE_C_FLAGS=$flags"
        "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -gline-tables-only -DNDEBUG"
        "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O2 -gline-tables-only -DNDEBUG"
        "-DCMAKE_EXE_LINKER_FLAGS=-fsanitize=address,undefined"
        -DWAVORIA_FUZZ=ON -DWAVORIA_BUILD_TESTS=OFF -DWAVORIA_BUILD_BENCH=OFF)
    cmake -S "$top" -B "$BUILD" "${args[@]}" >/dev/null
    cmake --build "$BUILD" -j"$(nproc)" >"$BUILD/build.log" 2>&1 || { tail -50 "$BUILD/build.log"; exit 1; }
fi

mkdir -p "$FINDINGS"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
AT_ONCE=${FUZZ_TARGETS_AT_ONCE:-$(($(nproc) / JOBS > 0 ? $(nproc) / JOBS : 1))}

# fuzz TARGET: fuzzes one target and writes its line of the table and its
# status (0, or 1 for a finding or a failure) into its findings folder.
fuzz() {
    local t=$1
    local bin=$BUILD/tests/fuzz/fuzz_$t
    local work=$BUILD/tests/fuzz/corpus/$t
    local dir=$FINDINGS/$t
    mkdir -p "$work" "$dir"
    local log=$dir/fuzz.log
    rm -f "$dir/result" "$dir/status"
    if [ ! -x "$bin" ]; then
        echo "not built: $bin" >"$log"
        printf '%-14s %14s %8s %10s %9s\n' "$t" 0 0 0 "not built" >"$dir/result"
        echo 1 >"$dir/status"
        return
    fi
    local before after runs secs found rc=0 started
    before=$(find "$dir" -name 'crash-*' -o -name 'leak-*' -o -name 'timeout-*' -o -name 'oom-*' | wc -l)
    # libFuzzer writes its worker logs (fuzz-N.log) into the current folder and
    # copies each into its own output when the worker ends.
    local parallel=()
    [ "$JOBS" -gt 1 ] && parallel=(-jobs="$JOBS" -workers="$JOBS")
    started=$(date +%s)
    (cd "$dir" && rm -f fuzz-*.log &&
        "$bin" -max_total_time="$SECS" -runs="$RUNS" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
            "${parallel[@]}" -artifact_prefix="$dir/" "$work" "$top/tests/data/fuzz/$t" \
            >"$log" 2>&1) || rc=$?
    secs=$(($(date +%s) - started))
    runs=$(awk '/stat::number_of_executed_units/ {s += $NF} END {print s + 0}' "$log")
    after=$(find "$dir" -name 'crash-*' -o -name 'leak-*' -o -name 'timeout-*' -o -name 'oom-*' | wc -l)
    found=$((after - before))
    # A finding writes an input; a fuzzer that fails otherwise or never runs counts too.
    local status=0
    if [ "$found" -gt 0 ] || [ "$rc" != 0 ] || [ "$runs" = 0 ]; then
        status=1
        [ "$found" -gt 0 ] || found="exit $rc"
    fi
    printf '%-14s %14s %8s %10s %9s\n' "$t" "$runs" "$secs" "$((runs / (secs > 0 ? secs : 1)))" \
        "$found" >"$dir/result"
    echo "$status" >"$dir/status"
}

# Each target runs alone on its processors, as long as it would one after another.
running=0
for t in "${targets[@]}"; do
    if [ "$running" -ge "$AT_ONCE" ]; then
        wait -n || true
        running=$((running - 1))
    fi
    fuzz "$t" &
    running=$((running + 1))
done
wait

printf '%-14s %14s %8s %10s %9s\n' target executions seconds "exec/s" findings
status=0
failed=()
for t in "${targets[@]}"; do
    cat "$FINDINGS/$t/result"
    if [ "$(cat "$FINDINGS/$t/status")" != 0 ]; then
        status=1
        failed+=("$t")
    fi
done
for t in "${failed[@]}"; do
    echo "--- $t: the end of $FINDINGS/$t/fuzz.log"
    grep -v -E '^#[0-9]+|^INFO:' "$FINDINGS/$t/fuzz.log" | tail -40
done
[ "$status" = 0 ] || echo "findings are in $FINDINGS (fuzz.log per target has the reports)"
exit $status
