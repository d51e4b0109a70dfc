#!/usr/bin/env bash
# The whole player against mpv and Goodvibes on one Icecast MP3 stream (440 Hz,
# 128 kbit/s), in one run, to the null sink "testsink":
#  - time to first audio, medians of RUNS: for the player from the Return key
#    on the station's row to the first non-silent block at the sink's monitor,
#    for mpv from its start;
#  - CPU seconds over SECONDS of playback with the window shown, then hidden,
#    and peak RSS, against mpv playing SECONDS and Goodvibes playing SECONDS
#    with its window shown, then hidden;
#  - the GUI thread's worst stall over SECONDS of playback with a title change
#    every second (wavoria-guistall).
#   scripts/test-env.sh bench/ui/bench-player.sh [BUILD_DIR] [SECONDS] [RUNS]
set -euo pipefail
BUILD=$(cd "${1:-build}" && pwd)
SECS=${2:-60}
RUNS=${3:-5}
PLAYER=$BUILD/wavoria
STALL=$BUILD/bench/ui/wavoria-guistall
FIRST=$BUILD/bench/audio/firstsound
for tool in icecast2 ffmpeg mpv goodvibes goodvibes-client curl xdotool /usr/bin/time; do
    command -v "$tool" >/dev/null || { echo "missing: $tool" >&2; exit 1; }
done
for bin in "$PLAYER" "$STALL" "$FIRST"; do
    [ -x "$bin" ] || { echo "build $bin first" >&2; exit 1; }
done

T=$(mktemp -d /tmp/wavoria-bench.XXXXXX)
BENCH_PIDS=()
player_pid=
gv_pid=
cleanup() {
    [ -n "$player_pid" ] && kill "$player_pid" 2>/dev/null || true
    [ -n "$gv_pid" ] && kill "$gv_pid" 2>/dev/null || true
    stop_bench_pids
    rm -rf "$T"
}
trap cleanup EXIT
. "$(dirname "$0")/../audio/icecast.sh"
start_icecast
URL=$ICECAST_URL
HZ=$(getconf CLK_TCK)

median() { sort -n | awk '{v[NR]=$1} END {if (NR==0) print "n/a"; else if (NR%2) print v[(NR+1)/2]; else print (v[NR/2]+v[NR/2+1])/2}'; }
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }

# A fresh player in its own application folder, its station's row made
# current from the keyboard; sets player_pid and window.
start_player() {
    rm -rf "$T/app"
    mkdir -p "$T/app"
    ln -s "$PLAYER" "$T/app/wavoria"
    printf 'Bench\n Bench FM\t\t%s\t\n' "$URL" >"$T/app/radiolist.txt"
    "$T/app/wavoria" >"$T/player.log" 2>&1 &
    player_pid=$!
    window=$(xdotool search --sync --name '^Wavoria v' | head -1)
    sleep 1
    xdotool windowfocus --sync "$window"
    # Keys through the X server, press and release alike (with --window a release
    # could go elsewhere and leave the key held down, repeating into the next window).
    xdotool key --delay 300 Down Right Right Down
    sleep 0.5
}

stop_player() {
    kill "$player_pid" 2>/dev/null || true
    wait "$player_pid" 2>/dev/null || true
    player_pid=
}

ours_first=()
theirs_first=()
for run in $(seq "$RUNS"); do
    start_player
    "$FIRST" --trigger -- xdotool key Return 2>"$T/first.err" || true
    ours_first+=("$(awk '/first-audio-ms/ {print $2}' "$T/first.err")")
    stop_player
    "$FIRST" -- mpv --no-config --no-video --ao=pulse --really-quiet --length=2 "$URL" \
        >/dev/null 2>"$T/first.err" || true
    theirs_first+=("$(awk '/first-audio-ms/ {print $2}' "$T/first.err")")
done
of=$(printf '%s\n' "${ours_first[@]}" | grep -v none | median)
mf=$(printf '%s\n' "${theirs_first[@]}" | grep -v none | median)

# CPU and memory of the whole player, shown and then hidden.
start_player
"$FIRST" --trigger -- xdotool key Return 2>/dev/null || true
t0=$(cpu_ticks "$player_pid")
sleep "$SECS"
t1=$(cpu_ticks "$player_pid")
xdotool windowunmap "$window"
sleep "$SECS"
t2=$(cpu_ticks "$player_pid")
rss=$(awk '/VmHWM/ {printf "%.1f", $2/1024}' "/proc/$player_pid/status")
stop_player
shown=$(awk -v a="$t0" -v b="$t1" -v hz="$HZ" 'BEGIN {printf "%.2f", (b-a)/hz}')
hidden=$(awk -v a="$t1" -v b="$t2" -v hz="$HZ" 'BEGIN {printf "%.2f", (b-a)/hz}')

/usr/bin/time -v -o "$T/mpv.time" mpv --no-config --no-video --ao=pulse --really-quiet \
    --length="$SECS" "$URL" >/dev/null 2>&1 || true
mcpu=$(awk -F': ' '/User time/ {u=$2} /System time/ {s=$2} END {printf "%.2f", u+s}' "$T/mpv.time")
mrss=$(awk -F': ' '/Maximum resident set size/ {printf "%.1f", $2/1024}' "$T/mpv.time")

# Goodvibes the same way, shown and then hidden, in a home of its own so that it
# keeps nothing (settings in memory; its station list and GStreamer's plugin
# cache in the scratch folder).
gv=(env HOME="$T/gv" XDG_CONFIG_HOME="$T/gv/config" XDG_DATA_HOME="$T/gv/data"
    XDG_CACHE_HOME="$T/gv/cache" GSETTINGS_BACKEND=memory)
mkdir -p "$T/gv"
# Starts Goodvibes, waits for its window and for its commands on the session
# bus, and leaves the one station of the stream in its list; sets gv_pid and
# gv_window.
start_goodvibes() {
    "${gv[@]}" goodvibes >>"$T/goodvibes.log" 2>&1 &
    gv_pid=$!
    gv_window=$(xdotool search --sync --pid "$gv_pid" --onlyvisible --name Goodvibes | head -1)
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
    gv_pid=
}
# A first start only builds GStreamer's plugin cache, as a player that ran
# before has it (that start loads every plugin: some 50 MB more at the peak).
start_goodvibes
stop_goodvibes
start_goodvibes
"$FIRST" --trigger -- "${gv[@]}" goodvibes-client play "$URL" >/dev/null 2>"$T/first.err" || true
grep -q '^first-audio-ms [0-9]' "$T/first.err" || echo "goodvibes played no sound within 20 s" >&2
g0=$(cpu_ticks "$gv_pid")
sleep "$SECS"
g1=$(cpu_ticks "$gv_pid")
xdotool windowunmap "$gv_window"
sleep "$SECS"
g2=$(cpu_ticks "$gv_pid")
grss=$(awk '/VmHWM/ {printf "%.1f", $2/1024}' "/proc/$gv_pid/status")
stop_goodvibes
gshown=$(awk -v a="$g0" -v b="$g1" -v hz="$HZ" 'BEGIN {printf "%.2f", (b-a)/hz}')
ghidden=$(awk -v a="$g1" -v b="$g2" -v hz="$HZ" 'BEGIN {printf "%.2f", (b-a)/hz}')

# The GUI thread while the title changes every second.
( n=0; while true; do n=$((n+1)); set_icecast_title "Artist $n - Song $n"; sleep 1; done ) &
titles=$!
BENCH_PIDS+=($titles)
"$STALL" "$URL" "$SECS" >"$T/stall.out" 2>"$T/stall.err" || true
kill "$titles" 2>/dev/null || true

echo "time to first audio, ms (medians of $RUNS): wavoria ${of} (${ours_first[*]}), mpv ${mf} (${theirs_first[*]})"
printf '%-10s %18s %19s %14s\n' player "CPU s shown" "CPU s hidden" "peak RSS (MB)"
printf '%-10s %18s %19s %14s\n' wavoria "$shown" "$hidden" "$rss"
printf '%-10s %18s %19s %14s\n' mpv "$mcpu" "$mcpu" "$mrss"
printf '%-10s %18s %19s %14s\n' goodvibes "$gshown" "$ghidden" "$grss"
awk -v of="$of" -v mf="$mf" -v s="$shown" -v h="$hidden" -v m="$mcpu" -v r="$rss" -v mr="$mrss" 'BEGIN {
    printf "ratio wavoria/mpv: first audio %s, CPU shown %.2f, CPU hidden %.2f, peak RSS %.2f\n",
        ((mf + 0) > 0 && (of + 0) > 0 ? sprintf("%.2f", of / mf) : "n/a"),
        (m > 0 ? s / m : 0), (m > 0 ? h / m : 0), (mr > 0 ? r / mr : 0)
}'
# ratio NAME A B  C D  E F: CPU shown, CPU hidden and peak RSS of A over B.
ratio() {
    awk -v n="$1" -v a="$2" -v b="$3" -v c="$4" -v d="$5" -v e="$6" -v f="$7" 'BEGIN {
        printf "ratio %s: CPU shown %.2f, CPU hidden %.2f, peak RSS %.2f\n",
            n, (b > 0 ? a / b : 0), (d > 0 ? c / d : 0), (f > 0 ? e / f : 0)
    }'
}
ratio goodvibes/mpv "$gshown" "$mcpu" "$ghidden" "$mcpu" "$grss" "$mrss"
ratio wavoria/goodvibes "$shown" "$gshown" "$hidden" "$ghidden" "$rss" "$grss"
echo "GUI thread over ${SECS} s of playback with a title change every second:"
cat "$T/stall.out"; grep "^guistall" "$T/stall.err" || true
