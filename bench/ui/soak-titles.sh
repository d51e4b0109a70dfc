#!/usr/bin/env bash
# The whole player on one Icecast MP3 stream with a new title every second for
# MINUTES, its window shown and its tray icon in a tray host (trayer), so that
# every title brings a tray message. Samples resident memory, threads and open
# files every SAMPLE seconds and prints the growth after the first two minutes,
# per hour, and the history lines written per title change.
#   scripts/test-env.sh bench/ui/soak-titles.sh [BUILD_DIR] [MINUTES] [SAMPLE]
# WAVORIA_SOAK_WRAPPER runs the player under a tool (e.g. "heaptrack -o FILE");
# WAVORIA_SOAK_SIGNAL=KILL ends it without clean-up, so that such a tool sees
# everything still allocated as leaked.
set -euo pipefail
BUILD=$(cd "${1:-build}" && pwd)
MINUTES=${2:-5}
SAMPLE=${3:-10}
PLAYER=$BUILD/wavoria
for tool in icecast2 ffmpeg curl xdotool trayer; do
    command -v "$tool" >/dev/null || { echo "missing: $tool" >&2; exit 1; }
done
[ -x "$PLAYER" ] || { echo "build $PLAYER first" >&2; exit 1; }

T=$(mktemp -d /tmp/wavoria-soak.XXXXXX)
BENCH_PIDS=()
player_pid=
cleanup() {
    [ -n "$player_pid" ] && kill "$player_pid" 2>/dev/null || true
    wait "$player_pid" 2>/dev/null || true
    stop_bench_pids
    rm -rf "$T"
}
trap cleanup EXIT
. "$(dirname "$0")/../audio/icecast.sh"
start_icecast
URL=$ICECAST_URL

trayer --edge bottom --align right --widthtype request --height 32 >/dev/null 2>&1 &
BENCH_PIDS+=($!)

mkdir -p "$T/app"
ln -s "$PLAYER" "$T/app/wavoria"
printf 'Bench\n Bench FM\t\t%s\t\n' "$URL" >"$T/app/radiolist.txt"
# shellcheck disable=SC2086
${WAVORIA_SOAK_WRAPPER:-} "$T/app/wavoria" >"$T/player.log" 2>&1 &
player_pid=$!
window=$(xdotool search --sync --name '^Wavoria v' | head -1)
# Under a wrapper the player is its child.
pid=$(pgrep -n -f "^$T/app/wavoria" || echo "$player_pid")
sleep 1
xdotool windowfocus --sync "$window"
# Keys through the X server, press and release alike (with --window a release
# could go elsewhere and leave the key held down, repeating into the next window).
xdotool key --delay 300 Down Right Right Down Return
sleep 3

: >"$T/titles"
( n=0; while true; do n=$((n+1)); set_icecast_title "Artist $n - Song $n" && echo "$n" >>"$T/titles"; sleep 1; done ) &
titles=$!
BENCH_PIDS+=($titles)

sample() { # seconds rss_kb threads fds
    printf '%s %s %s %s\n' "$1" "$(awk '/VmRSS/ {print $2}' "/proc/$pid/status")" \
        "$(awk '/Threads/ {print $2}' "/proc/$pid/status")" "$(ls "/proc/$pid/fd" | wc -l)"
}
start=$(date +%s)
end=$((start + MINUTES * 60))
: >"$T/samples"
while [ "$(date +%s)" -lt "$end" ]; do
    sample $(($(date +%s) - start)) >>"$T/samples"
    sleep "$SAMPLE"
done
sample $(($(date +%s) - start)) >>"$T/samples"
kill "$titles" 2>/dev/null || true
titles_set=$(grep -c . "$T/titles" || true)
history=$(grep -c . "$T/app/history.txt" 2>/dev/null || echo 0)
kill -"${WAVORIA_SOAK_SIGNAL:-TERM}" "$pid" 2>/dev/null || true
kill "$player_pid" 2>/dev/null || true
wait "$player_pid" 2>/dev/null || true
player_pid=

echo "seconds RSS(kB) threads fds"
cat "$T/samples"
awk -v minutes="$MINUTES" -v history="$history" -v titles="$titles_set" '
    { t[NR] = $1; r[NR] = $2; th[NR] = $3; fd[NR] = $4 }
    END {
        base = 1
        for (i = 1; i <= NR; i++) if (t[i] >= 120) { base = i; break }
        span = t[NR] - t[base]
        growth = (r[NR] - r[base]) / 1024
        printf "RSS: %.1f MB at 2 min, %.1f MB at %d s: %+.2f MB over %d s, %+.2f MB per hour\n",
            r[base] / 1024, r[NR] / 1024, t[NR], growth, span, (span > 0 ? growth * 3600 / span : 0)
        printf "threads: %d -> %d, open files: %d -> %d\n", th[base], th[NR], fd[base], fd[NR]
        printf "history lines: %d for %d titles set at the server over %d min\n", history, titles, minutes
    }' "$T/samples"
