#!/usr/bin/env bash
# CPU while recording against only playing: the same Icecast MP3 stream (a
# 440 Hz tone, 128 kbit/s) played for SECONDS by wavoria-record three times in
# one run: only playing, recording to MPEG-4/AAC, and keeping the stream's own
# frames. Prints CPU seconds, peak RSS and the ratios to only playing.
#   scripts/test-env.sh bench/recording/bench-record.sh [BUILD_DIR] [SECONDS]
set -euo pipefail
BUILD=$(cd "${1:-build}" && pwd)
SECS=${2:-30}
REC=$BUILD/tools/wavoria-record
for tool in icecast2 ffmpeg curl /usr/bin/time; do
    command -v "$tool" >/dev/null || { echo "missing: $tool" >&2; exit 1; }
done
[ -x "$REC" ] || { echo "build wavoria-record first" >&2; exit 1; }

T=$(mktemp -d /tmp/wavoria-bench.XXXXXX)
BENCH_PIDS=()
cleanup() {
    stop_bench_pids
    rm -rf "$T"
}
trap cleanup EXIT
. "$(dirname "$0")/../audio/icecast.sh"
start_icecast

run() { # mode file
    /usr/bin/time -v -o "$T/$1.time" "$REC" "$ICECAST_URL" "$SECS" "$1" "$T/$2" \
        >/dev/null 2>"$T/$1.err" || { cat "$T/$1.err" >&2; exit 1; }
    awk -F': ' -v mode="$1" '/User time/ {u=$2} /System time/ {s=$2}
        /Maximum resident set size/ {r=$2} END {printf "%s %.2f %.1f\n", mode, u+s, r/1024}' "$T/$1.time"
}

# A first short run warms the caches: the measured runs start alike.
"$REC" "$ICECAST_URL" 5 play >/dev/null 2>&1 || true
play=$(run play none)
mp4=$(run mp4 rec.mp4)
orig=$(run original rec.mp3)
printf '%-10s %12s %14s\n' mode "CPU seconds" "peak RSS (MB)"
for line in "$play" "$mp4" "$orig"; do
    set -- $line
    printf '%-10s %12s %14s\n' "$1" "$2" "$3"
done
set -- $play; pc=$2; pm=$3
set -- $mp4; ac=$2; am=$3
set -- $orig; oc=$2; om=$3
awk -v pc="$pc" -v ac="$ac" -v oc="$oc" -v pm="$pm" -v am="$am" -v om="$om" 'BEGIN {
    printf "ratio to only playing: CPU mp4 %.2f, original %.2f; peak RSS mp4 %.2f, original %.2f\n",
        (pc > 0 ? ac / pc : 0), (pc > 0 ? oc / pc : 0), (pm > 0 ? am / pm : 0), (pm > 0 ? om / pm : 0)
}'
