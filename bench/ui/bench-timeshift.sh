#!/usr/bin/env bash
# What the time shift store costs: the whole player playing one Icecast MP3
# stream (440 Hz, 128 kbit/s) to the null sink "testsink" for SECONDS, its
# window hidden (unmapped, its tray icon in a tray host, trayer, where there is
# one), once with "timeshift=0" (no store) and once with "timeshift=30" (the
# default: 30 minutes kept in a nameless file of "timeshiftpath"). The two run
# in turn, ROUNDS times each, each in a fresh application folder and home.
# Over the SECONDS after the first sound it reports, as medians:
#  - CPU seconds (utime + stime) and the peak RSS (VmHWM) of each, and the
#    ratios store/no-store;
#  - the bytes the player wrote to disk (write_bytes of /proc/PID/io), their
#    difference against what the stream carries (bit rate x SECONDS), and the
#    size of the store's file at the end (seen through the player's open file:
#    it has no name, so du of the folder shows nothing).
#   scripts/test-env.sh bench/ui/bench-timeshift.sh [--seconds N] [--rounds N] [BUILD_DIR]
# SECONDS defaults to 60, ROUNDS to 2, BUILD_DIR to build.
set -euo pipefail
usage() {
    echo "usage: scripts/test-env.sh $0 [--seconds N] [--rounds N] [BUILD_DIR]" >&2
    exit 64
}
SECS=60
ROUNDS=2
BUILD_ARG=build
while [ $# -gt 0 ]; do
    case $1 in
        --seconds) SECS=${2:-}; shift 2 || usage ;;
        --rounds) ROUNDS=${2:-}; shift 2 || usage ;;
        -h | --help) usage ;;
        -*) usage ;;
        *) BUILD_ARG=$1; shift ;;
    esac
done
[[ $SECS =~ ^[1-9][0-9]*$ && $ROUNDS =~ ^[1-9][0-9]*$ ]] || usage
BUILD=$(cd "$BUILD_ARG" && pwd)
PLAYER=$BUILD/wavoria
FIRST=$BUILD/bench/audio/firstsound
# What bench/audio/icecast.sh has ffmpeg send.
BITRATE=128000
STORE_MINUTES=30
for tool in icecast2 ffmpeg curl xdotool; do
    command -v "$tool" >/dev/null || { echo "missing: $tool" >&2; exit 1; }
done
for bin in "$PLAYER" "$FIRST"; do
    [ -x "$bin" ] || { echo "build $bin first" >&2; exit 1; }
done

T=$(mktemp -d /tmp/wavoria-bench.XXXXXX)
BENCH_PIDS=()
player_pid=
cleanup() {
    [ -n "$player_pid" ] && kill "$player_pid" 2>/dev/null || true
    stop_bench_pids
    rm -rf "$T"
}
trap cleanup EXIT
. "$(dirname "$0")/../audio/icecast.sh"
start_icecast
URL=$ICECAST_URL
HZ=$(getconf CLK_TCK)

# A tray host, so that the hidden player has its icon as on a desktop.
if command -v trayer >/dev/null; then
    trayer --edge bottom --align right --widthtype request --height 32 >/dev/null 2>&1 &
    BENCH_PIDS+=($!)
else
    echo "no trayer: the player runs without a tray icon" >&2
fi

median() { sort -n | awk '{v[NR]=$1} END {if (NR==0) print "n/a"; else if (NR%2) print v[(NR+1)/2]; else print (v[NR/2]+v[NR/2+1])/2}'; }
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
write_bytes() { awk '$1 == "write_bytes:" {print $2}' "/proc/$1/io"; }
mb() { awk -v v="$1" 'BEGIN {printf "%.2f", v / 1048576}'; }

# The store's file as the player holds it open ("/folder/#123 (deleted)" for a
# nameless one); prints its size in bytes, nothing when there is none.
store_file_size() {
    local fd target
    for fd in /proc/"$1"/fd/*; do
        target=$(readlink "$fd" 2>/dev/null) || continue
        case $target in "$T/store/"*) stat -L -c %s "$fd"; return ;; esac
    done
}

# Each run's figures, by variant ("0" or STORE_MINUTES), space-separated.
declare -A cpu rss written size
# One run: a fresh player (application folder, home and store folder of its
# own) keeping MINUTES, its station started from the keyboard, its window
# hidden once it sounds; measures SECS of playback.
run() {
    local minutes=$1 t0 t1 w0 w1 file
    rm -rf "${T:?}/app" "${T:?}/home" "${T:?}/store"
    mkdir -p "$T/app" "$T/home/.config" "$T/home/.cache" "$T/store"
    ln -s "$PLAYER" "$T/app/wavoria"
    printf 'Bench\n Bench FM\t\t%s\t\n' "$URL" >"$T/app/radiolist.txt"
    # The online services stay off: the benchmark talks to nothing beyond loopback.
    printf '[General]\nservicehost=\ntimeshift=%s\ntimeshiftpath=%s\n' "$minutes" "$T/store" \
        >"$T/app/wavoria.cfg"
    HOME=$T/home XDG_CONFIG_HOME=$T/home/.config XDG_CACHE_HOME=$T/home/.cache \
        "$T/app/wavoria" >"$T/player-$minutes.log" 2>&1 &
    player_pid=$!
    window=$(xdotool search --sync --name '^Wavoria v' | head -1)
    sleep 1
    xdotool windowfocus --sync "$window"
    # Keys through the X server, press and release alike (with --window a release
    # could go elsewhere and leave the key held down, repeating into the next window).
    xdotool key --delay 300 Down Right Right Down
    sleep 0.5
    "$FIRST" --trigger -- xdotool key Return 2>"$T/first.err" || true
    grep -q '^first-audio-ms [0-9]' "$T/first.err" ||
        echo "timeshift=$minutes: no sound within 20 s" >&2
    xdotool windowunmap "$window"
    sleep 1
    t0=$(cpu_ticks "$player_pid")
    w0=$(write_bytes "$player_pid")
    sleep "$SECS"
    t1=$(cpu_ticks "$player_pid")
    w1=$(write_bytes "$player_pid")
    file=$(store_file_size "$player_pid")
    cpu[$minutes]+=" $(awk -v a="$t0" -v b="$t1" -v hz="$HZ" 'BEGIN {printf "%.2f", (b-a)/hz}')"
    rss[$minutes]+=" $(awk '/VmHWM/ {printf "%.1f", $2/1024}' "/proc/$player_pid/status")"
    written[$minutes]+=" $((w1 - w0))"
    size[$minutes]+=" ${file:-0}"
    if [ "$minutes" -gt 0 ] && [ -z "$file" ]; then
        echo "timeshift=$minutes: the player holds no store file in $T/store" >&2
    elif [ "$minutes" = 0 ] && [ -n "$file" ]; then
        echo "timeshift=0: the player holds a store file all the same" >&2
    fi
    kill "$player_pid" 2>/dev/null || true
    wait "$player_pid" 2>/dev/null || true
    player_pid=
}

for _ in $(seq "$ROUNDS"); do
    run 0
    run "$STORE_MINUTES"
done

# med LIST: the median of a space-separated list.
med() { tr ' ' '\n' <<<"$1" | grep . | median; }
on=$STORE_MINUTES
c0=$(med "${cpu[0]}") r0=$(med "${rss[0]}") w0=$(med "${written[0]}")
c1=$(med "${cpu[$on]}") r1=$(med "${rss[$on]}") w1=$(med "${written[$on]}") s1=$(med "${size[$on]}")
expected=$((BITRATE * SECS / 8))

echo "time shift store over ${SECS} s of playback, window hidden (medians of $ROUNDS):"
printf '%-14s %8s %14s %13s %16s\n' variant "CPU s" "peak RSS (MB)" "written (MB)" "store file (MB)"
printf '%-14s %8s %14s %13s %16s\n' timeshift=0 "$c0" "$r0" "$(mb "$w0")" "-"
printf '%-14s %8s %14s %13s %16s\n' "timeshift=$on" "$c1" "$r1" "$(mb "$w1")" "$(mb "$s1")"
awk -v c0="$c0" -v c1="$c1" -v r0="$r0" -v r1="$r1" 'BEGIN {
    printf "ratio store/no-store: CPU %s, peak RSS %.2f\n",
        (c0 > 0 ? sprintf("%.2f", c1 / c0) : "n/a"), (r0 > 0 ? r1 / r0 : 0)
}'
awk -v w0="$w0" -v w1="$w1" -v e="$expected" -v br="$BITRATE" -v s="$SECS" 'BEGIN {
    d = w1 - w0
    printf "disk: %d bytes more written with the store (%.2f MB); the stream carries %d kbit/s x %d s = %d bytes (%.2f MB): %.2f of that\n",
        d, d / 1048576, br / 1000, s, e, e / 1048576, (e > 0 ? d / e : 0)
}'
echo "each round, timeshift=0 / timeshift=$on: CPU s${cpu[0]} /${cpu[$on]};" \
    "peak RSS (MB)${rss[0]} /${rss[$on]}; written (bytes)${written[0]} /${written[$on]}"
