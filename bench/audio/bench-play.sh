#!/usr/bin/env bash
# Plays the same Icecast MP3 stream (a 440 Hz tone, 128 kbit/s) for SECONDS
# with wavoria-play and with mpv to the same PulseAudio sink, one after the
# other in one run, and prints CPU seconds, peak RSS, time to first audio and
# the ratios. Needs a sound server with the null sink "testsink":
#   scripts/test-env.sh bench/audio/bench-play.sh [BUILD_DIR] [SECONDS]
set -euo pipefail
BUILD=$(cd "${1:-build}" && pwd)
SECS=${2:-60}
PLAY=$BUILD/tools/wavoria-play
FIRST=$BUILD/bench/audio/firstsound
for tool in icecast2 ffmpeg mpv curl /usr/bin/time; do
    command -v "$tool" >/dev/null || { echo "missing: $tool" >&2; exit 1; }
done
[ -x "$PLAY" ] && [ -x "$FIRST" ] || { echo "build wavoria-play and firstsound first" >&2; exit 1; }

T=$(mktemp -d /tmp/wavoria-bench.XXXXXX)
BENCH_PIDS=()
cleanup() {
    stop_bench_pids
    rm -rf "$T"
}
trap cleanup EXIT
. "$(dirname "$0")/icecast.sh"
start_icecast
URL=$ICECAST_URL

run() { # name cmd...
    local name=$1
    shift
    "$FIRST" -- /usr/bin/time -v -o "$T/$name.time" "$@" >"$T/$name.out" 2>"$T/$name.err" || true
    local cpu rss first
    cpu=$(awk -F': ' '/User time/ {u=$2} /System time/ {s=$2} END {printf "%.2f", u+s}' "$T/$name.time")
    rss=$(awk -F': ' '/Maximum resident set size/ {printf "%.1f", $2/1024}' "$T/$name.time")
    first=$(awk '/first-audio-ms/ {print $2}' "$T/$name.err")
    echo "$name $cpu $rss $first"
}

ours=$(run wavoria-play "$PLAY" "$URL" "$SECS")
grep -h "open" "$T/wavoria-play.err" | sed "s/^/wavoria-play: /" >&2 || true
theirs=$(run mpv mpv --no-config --no-video --ao=pulse --really-quiet --length="$SECS" "$URL")

printf '%-14s %12s %14s %20s\n' player "CPU seconds" "peak RSS (MB)" "first audio (ms)"
for line in "$ours" "$theirs"; do
    set -- $line
    printf '%-14s %12s %14s %20s\n' "$1" "$2" "$3" "$4"
done
set -- $ours; oc=$2; om=$3; of=$4
set -- $theirs; mc=$2; mm=$3; mf=$4
awk -v oc="$oc" -v mc="$mc" -v om="$om" -v mm="$mm" -v of="$of" -v mf="$mf" 'BEGIN {
    printf "ratio wavoria-play/mpv: CPU %.2f, peak RSS %.2f, first audio %s\n",
        (mc > 0 ? oc / mc : 0), (mm > 0 ? om / mm : 0),
        ((mf + 0) > 0 ? sprintf("%.2f", of / mf) : "n/a")
}'
