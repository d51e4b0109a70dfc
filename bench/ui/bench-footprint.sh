#!/usr/bin/env bash
# Resident memory of the whole player against mpv --no-video and Goodvibes, in
# one run, on one Icecast MP3 stream (440 Hz, 128 kbit/s) and the null sink
# "testsink":
#  - idle: the player's window shown, nothing playing; mpv idle (--idle);
#    Goodvibes with its window shown, nothing playing;
#  - playing: RSS after SECONDS of playback and the peak (VmHWM) over it;
# then the ratios, and the player's largest mappings from /proc/PID/smaps.
#   scripts/test-env.sh bench/ui/bench-footprint.sh [BUILD_DIR] [SECONDS]
set -euo pipefail
BUILD=$(cd "${1:-build}" && pwd)
SECS=${2:-30}
PLAYER=$BUILD/wavoria
for tool in icecast2 ffmpeg mpv goodvibes goodvibes-client curl xdotool; do
    command -v "$tool" >/dev/null || { echo "missing: $tool" >&2; exit 1; }
done
[ -x "$PLAYER" ] || { echo "build $PLAYER first" >&2; exit 1; }

T=$(mktemp -d /tmp/wavoria-bench.XXXXXX)
BENCH_PIDS=()
pids_to_stop=()
cleanup() {
    for p in "${pids_to_stop[@]}"; do kill "$p" 2>/dev/null || true; done
    stop_bench_pids
    rm -rf "$T"
}
trap cleanup EXIT
. "$(dirname "$0")/../audio/icecast.sh"
start_icecast
URL=$ICECAST_URL

kb() { awk -v k="$2" '$1 == k":" {print $2}' "/proc/$1/status"; }
mb() { awk -v v="$1" 'BEGIN {printf "%.1f", v / 1024}'; }
largest() {
    awk '/^[0-9a-f]+-[0-9a-f]+ / {name = ($6 == "" ? "[anonymous]" : $6)}
         /^Rss:/ {rss[name] += $2}
         END {for (n in rss) printf "%8.1f MB  %s\n", rss[n] / 1024, n}' "/proc/$1/smaps" |
        sort -rn | head -8 || true # head may close the pipe early
}

# The player: idle with its window shown, then playing.
mkdir -p "$T/app"
ln -s "$PLAYER" "$T/app/wavoria"
printf 'Bench\n Bench FM\t\t%s\t\n' "$URL" >"$T/app/radiolist.txt"
"$T/app/wavoria" >"$T/player.log" 2>&1 &
player=$!
pids_to_stop+=($player)
window=$(xdotool search --sync --name '^Wavoria v' | head -1)
sleep 5
idle=$(kb "$player" VmRSS)
largest "$player" >"$T/idle.maps"
xdotool windowfocus --sync "$window"
# Keys through the X server, press and release alike (with --window a release
# could go elsewhere and leave the key held down, repeating into the next window).
xdotool key --delay 300 Down Right Right Down Return
sleep "$SECS"
playing=$(kb "$player" VmRSS)
peak=$(kb "$player" VmHWM)
largest "$player" >"$T/playing.maps"
kill "$player"
wait "$player" 2>/dev/null || true

# mpv: idle, then playing the same stream for as long.
mpv --no-config --no-video --ao=pulse --really-quiet --idle=yes >/dev/null 2>&1 &
mpv_pid=$!
pids_to_stop+=($mpv_pid)
sleep 5
midle=$(kb "$mpv_pid" VmRSS)
kill "$mpv_pid"
wait "$mpv_pid" 2>/dev/null || true
mpv --no-config --no-video --ao=pulse --really-quiet "$URL" >/dev/null 2>&1 &
mpv_pid=$!
pids_to_stop+=($mpv_pid)
sleep "$SECS"
mplaying=$(kb "$mpv_pid" VmRSS)
mpeak=$(kb "$mpv_pid" VmHWM)
kill "$mpv_pid"
wait "$mpv_pid" 2>/dev/null || true

# Goodvibes: idle with its window shown, then playing the same stream for as
# long, in a home of its own so that it keeps nothing (settings in memory; its
# station list and GStreamer's plugin cache in the scratch folder).
gv=(env HOME="$T/gv" XDG_CONFIG_HOME="$T/gv/config" XDG_DATA_HOME="$T/gv/data"
    XDG_CACHE_HOME="$T/gv/cache" GSETTINGS_BACKEND=memory)
mkdir -p "$T/gv"
# Starts Goodvibes, waits for its window and for its commands on the session
# bus, and leaves the one station of the stream in its list; sets gv_pid.
start_goodvibes() {
    "${gv[@]}" goodvibes >>"$T/goodvibes.log" 2>&1 &
    gv_pid=$!
    pids_to_stop+=($gv_pid)
    xdotool search --sync --pid "$gv_pid" --onlyvisible --name Goodvibes >/dev/null
    for _ in $(seq 100); do
        [ "$("${gv[@]}" goodvibes-client is-running 2>/dev/null)" = true ] && break
        sleep 0.1
    done
    "${gv[@]}" goodvibes-client empty >/dev/null
    "${gv[@]}" goodvibes-client add "$URL" "Bench FM" >/dev/null
}
stop_goodvibes() {
    kill "$gv_pid" 2>/dev/null || true
    wait "$gv_pid" 2>/dev/null || true
}
# A first start only builds GStreamer's plugin cache, as a player that ran
# before has it (that start loads every plugin: some 50 MB more).
start_goodvibes
stop_goodvibes
start_goodvibes
sleep 5
gidle=$(kb "$gv_pid" VmRSS)
"${gv[@]}" goodvibes-client play "$URL" >/dev/null
sleep "$SECS"
gplaying=$(kb "$gv_pid" VmRSS)
gpeak=$(kb "$gv_pid" VmHWM)
stop_goodvibes

printf '%-10s %14s %17s %14s\n' player "idle RSS (MB)" "playing RSS (MB)" "peak RSS (MB)"
printf '%-10s %14s %17s %14s\n' wavoria "$(mb "$idle")" "$(mb "$playing")" "$(mb "$peak")"
printf '%-10s %14s %17s %14s\n' mpv "$(mb "$midle")" "$(mb "$mplaying")" "$(mb "$mpeak")"
printf '%-10s %14s %17s %14s\n' goodvibes "$(mb "$gidle")" "$(mb "$gplaying")" "$(mb "$gpeak")"
# ratio NAME A B  C D  E F: idle, playing and peak RSS of A over B.
ratio() {
    awk -v n="$1" -v a="$2" -v b="$3" -v c="$4" -v d="$5" -v e="$6" -v f="$7" 'BEGIN {
        printf "ratio %s: idle RSS %.2f, playing RSS %.2f, peak RSS %.2f\n", n, a / b, c / d, e / f
    }'
}
ratio wavoria/mpv "$idle" "$midle" "$playing" "$mplaying" "$peak" "$mpeak"
ratio goodvibes/mpv "$gidle" "$midle" "$gplaying" "$mplaying" "$gpeak" "$mpeak"
ratio wavoria/goodvibes "$idle" "$gidle" "$playing" "$gplaying" "$peak" "$gpeak"
echo "wavoria's largest mappings, idle:"
cat "$T/idle.maps"
echo "wavoria's largest mappings, playing:"
cat "$T/playing.maps"
