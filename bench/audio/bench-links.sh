#!/usr/bin/env bash
# The whole player against mpv on one Icecast MP3 stream (440 Hz, 128 kbit/s)
# over four links, in one run, to the null sink "testsink":
#   clean   a veth pair, no shaping;
#   160k    160 kbit/s from the server to the players (tbf, 1 s queue);
#   rtt200  100 ms each way (200 ms round trip), 1 % of the packets from the
#           server lost (wirefilter on a tap pair: netem is not in every kernel);
#   100k    100 kbit/s, slower than the stream: nobody keeps up, and the gaps
#           are counted all the same.
# The players run in a network namespace of their own and reach Icecast on the
# far end of the link; Icecast and the ffmpeg feeding it stay outside, unshaped.
# Sound server, X display and session bus are unix sockets in the file system,
# the same inside the namespace.
# For each link and player:
#  - time to first sound, median of RUNS cold starts: for the player from the
#    Return key on the station's row, for mpv from its start, to the first
#    non-silent block at the sink's monitor (firstsound);
#  - one more cold start, and the gaps (100 ms or more of silence at the
#    monitor, recorded with parec) over the SECONDS after its first sound.
# Each PLAYER is a build of the whole player, a name in BIN_DIR or a path; each
# gets a column, and mpv is measured once per link. Ratios are to mpv.
# Takes about 4 x (1 + players) x (SECONDS + 10 x RUNS) s: some 21 minutes
# for two players with the defaults. Needs root (namespace, links), and
# vde-switch and vde-wirefilter:
#   scripts/test-env.sh bench/audio/bench-links.sh [BIN_DIR] [PLAYER...]
# BIN_DIR is a build folder or a folder of the binaries (default build; it
# holds firstsound); PLAYER defaults to wavoria. BENCH_SECONDS (60),
# BENCH_RUNS (5) and BENCH_LINKS (clean 160k rtt200 100k) change the run.
set -euo pipefail
if [ "$(id -u)" != 0 ]; then
    echo "bench-links.sh: run as root (it makes a network namespace and shapes its links)" >&2
    exit 1
fi
BIN=$(cd "${1:-build}" && pwd)
[ $# -gt 0 ] && shift
NAMES=("${@:-wavoria}")
SECS=${BENCH_SECONDS:-60}
RUNS=${BENCH_RUNS:-5}
read -ra LINKS <<<"${BENCH_LINKS:-clean 160k rtt200 100k}"
FIRST=$BIN/bench/audio/firstsound
[ -x "$FIRST" ] || FIRST=$BIN/firstsound
PLAYERS=()
for name in "${NAMES[@]}"; do
    case $name in
    */*) PLAYERS+=("$(realpath "$name")") ;;
    *) PLAYERS+=("$BIN/$name") ;;
    esac
done
for tool in icecast2 ffmpeg mpv curl xdotool parec pacat python3 ip tc vde_switch wirefilter; do
    command -v "$tool" >/dev/null || { echo "missing: $tool" >&2; exit 1; }
done
for bin in "$FIRST" "${PLAYERS[@]}"; do
    [ -x "$bin" ] || { echo "build $bin first" >&2; exit 1; }
done
: "${WAVORIA_TEST_SOUND:?run under scripts/test-env.sh}"
MONITOR=${FIRSTSOUND_SOURCE:-testsink.monitor}

T=$(mktemp -d /tmp/wavoria-bench.XXXXXX)
NS=wavoria-links-$$
VETH=wl$$v   # host end of the veth pair; its peer in the namespace is wl$$p
TAP=wl$$t    # host end of the tap pair; its peer in the namespace is wl$$n
BENCH_PIDS=()
player_pid=
mpv_pid=
rec_pid=
ana_pid=
pacer_pid=
stop() { # pid...: ends processes this script started and reaps them
    local p
    for p in "$@"; do
        [ -n "$p" ] || continue
        kill "$p" 2>/dev/null || true
        wait "$p" 2>/dev/null || true
    done
}
cleanup() {
    stop "$player_pid" "$mpv_pid" "$ana_pid" "$rec_pid" "$pacer_pid"
    local f
    for f in "$T/wirefilter.pid" "$T/switch.pid"; do
        [ -s "$f" ] && kill "$(cat "$f")" 2>/dev/null || true
    done
    ip netns del "$NS" 2>/dev/null || true
    ip link del "$VETH" 2>/dev/null || true
    ip link del "$TAP" 2>/dev/null || true
    stop_bench_pids
    rm -rf "$T"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# The links: a veth pair (10.88.0.0/24) for the clean and the rate-limited ones,
# a tap pair through a hub and wirefilter (10.88.1.0/24) for delay and loss.
# Host ends .1 (Icecast), namespace ends .2 (the players); neighbours fixed, so
# that no first connection waits for ARP across the delay.
if ip netns list | grep -qw "$NS"; then echo "namespace $NS exists" >&2; exit 1; fi
ip netns add "$NS"
ip -n "$NS" link set lo up
ip link add "$VETH" type veth peer name "wl$$p" netns "$NS"
ip addr add 10.88.0.1/24 dev "$VETH"
# Packets one by one to the shaper, as on a real link: large offload packets
# arrive at its queue in bursts, and dropped whole they cut TCP's throughput
# far below the rate (to that of the stream at 160 kbit/s).
ip link set "$VETH" gso_max_size 1500 gso_max_segs 1
ip link set "$VETH" up
ip -n "$NS" addr add 10.88.0.2/24 dev "wl$$p"
ip -n "$NS" link set "wl$$p" up
ip netns exec "$NS" vde_switch --daemon --hub --tap "wl$$n" --sock "$T/switch" \
    --pidfile "$T/switch.pid" </dev/null >"$T/switch.log" 2>&1
for _ in $(seq 50); do [ -S "$T/switch/ctl" ] && break; sleep 0.1; done
# Left is the players' side: RL is from the server to the players.
wirefilter --daemon --pidfile "$T/wirefilter.pid" -v "$T/switch:tap://$TAP" -d 100 -l RL1 \
    </dev/null >"$T/wirefilter.log" 2>&1
for _ in $(seq 50); do ip link show "$TAP" >/dev/null 2>&1 && break; sleep 0.1; done
ip addr add 10.88.1.1/24 dev "$TAP"
ip link set "$TAP" up
ip -n "$NS" addr add 10.88.1.2/24 dev "wl$$n"
ip -n "$NS" link set "wl$$n" up
mac() { ip "${@:2}" link show "$1" | awk '/link\/ether/ {print $2}'; }
ip neigh replace 10.88.0.2 lladdr "$(mac "wl$$p" -n "$NS")" dev "$VETH" nud permanent
ip -n "$NS" neigh replace 10.88.0.1 lladdr "$(mac "$VETH")" dev "wl$$p" nud permanent
ip neigh replace 10.88.1.2 lladdr "$(mac "wl$$n" -n "$NS")" dev "$TAP" nud permanent
ip -n "$NS" neigh replace 10.88.1.1 lladdr "$(mac "$TAP")" dev "wl$$n" nud permanent

ICECAST_BIND="127.0.0.1 10.88.0.1 10.88.1.1"
. "$(dirname "$0")/icecast.sh"
start_icecast

# Sets URL and LINK_NAME for a link and shapes the veth's way to the players.
use_link() {
    local host=10.88.0.1
    tc qdisc del dev "$VETH" root 2>/dev/null || true
    case $1 in
    clean) LINK_NAME="clean (no shaping)" ;;
    160k)
        LINK_NAME="160 kbit/s"
        tc qdisc replace dev "$VETH" root tbf rate 160kbit burst 1600 latency 1s
        ;;
    rtt200)
        LINK_NAME="200 ms round trip, 1 % loss"
        host=10.88.1.1
        ;;
    100k)
        LINK_NAME="100 kbit/s (slower than the stream)"
        tc qdisc replace dev "$VETH" root tbf rate 100kbit burst 1600 latency 1s
        ;;
    *) echo "unknown link: $1" >&2; exit 1 ;;
    esac
    URL=http://$host:$ICECAST_PORT/live.mp3
    local code
    code=$(ip netns exec "$NS" curl -s -o /dev/null -w '%{http_code}' --max-time 2 "$URL" || true)
    [ "$code" = 200 ] || { echo "link $1: no stream at $URL from the namespace ($code)" >&2; exit 1; }
}

# Reads the monitor (s16le, 44100 Hz, stereo) as it plays, from the first frame
# louder than firstsound's threshold on, for SECONDS; prints the gaps (runs of
# 100 ms or more below that threshold), their total and the longest, in ms, or
# "none" when nothing was heard within WAIT seconds.
cat >"$T/gaps.py" <<'PY'
import array, sys
secs, wait = float(sys.argv[1]), float(sys.argv[2])
RATE, LOUD, GAP = 44100, 300, 4410
inp = sys.stdin.buffer
frame = 0
first = None
quiet = gaps = in_gaps = longest = 0
def close_run():
    global gaps, in_gaps, longest
    if quiet >= GAP:
        gaps += 1
        in_gaps += quiet
        longest = max(longest, quiet)
while True:
    data = inp.read(RATE // 10 * 4)
    if len(data) < 4:
        break
    block = array.array('h', data[:len(data) // 4 * 4])
    for i in range(0, len(block), 2):
        l, r = block[i], block[i + 1]
        loud = l > LOUD or l < -LOUD or r > LOUD or r < -LOUD
        if first is None:
            if loud:
                first = frame
        elif loud:
            close_run()
            quiet = 0
        else:
            quiet += 1
        frame += 1
        if first is not None and frame - first >= secs * RATE:
            break
    if first is None and frame >= wait * RATE:
        break
    if first is not None and frame - first >= secs * RATE:
        break
if first is None:
    print("none")
else:
    close_run()  # a player still silent at the end of the window
    ms = lambda n: n * 1000 // RATE
    print(gaps, ms(in_gaps), ms(longest), ms(frame - first))
PY

# Records the monitor while something plays: a low-latency stream of silence
# keeps the null sink's cadence short (as a sound card's), parec feeds gaps.py.
start_recording() {
    pacat --playback --raw --format=s16le --rate=44100 --channels=2 --latency-msec=20 \
        /dev/zero >/dev/null 2>&1 &
    pacer_pid=$!
    rm -f "$T/monitor"
    mkfifo "$T/monitor"
    parec --raw --device="$MONITOR" --format=s16le --rate=44100 --channels=2 --latency-msec=10 \
        >"$T/monitor" 2>"$T/parec.err" &
    rec_pid=$!
    python3 "$T/gaps.py" "$SECS" 30 <"$T/monitor" >"$T/gaps.out" &
    ana_pid=$!
    sleep 1
}

# Waits until gaps.py has its window; sets RESULT to "count total-ms longest-ms
# window-ms" or "none".
finish_recording() {
    wait "$ana_pid" || true
    ana_pid=
    stop "$rec_pid" "$pacer_pid"
    rec_pid=
    pacer_pid=
    RESULT=$(cat "$T/gaps.out")
}

# A fresh player (binary $1) in the namespace, in its own application folder and
# settings, its station's row made current from the keyboard; sets player_pid.
start_player() {
    rm -rf "$T/app"
    mkdir -p "$T/app/config" "$T/app/data" "$T/app/cache"
    ln -s "$1" "$T/app/wavoria"
    printf 'Bench\n Bench FM\t\t%s\t\n' "$URL" >"$T/app/radiolist.txt"
    XDG_CONFIG_HOME=$T/app/config XDG_DATA_HOME=$T/app/data XDG_CACHE_HOME=$T/app/cache \
        ip netns exec "$NS" "$T/app/wavoria" >"$T/player.log" 2>&1 &
    player_pid=$!
    local window
    window=$(timeout 20 xdotool search --sync --name '^Wavoria v' | head -1) || true
    if [ -z "$window" ]; then
        echo "$1: no window within 20 s in the namespace" >&2
        cat "$T/player.log" >&2
        exit 1
    fi
    sleep 1
    xdotool windowfocus --sync "$window"
    # Keys through the X server, press and release alike (with --window a release
    # could go elsewhere and leave the key held down, repeating into the next window).
    xdotool key --delay 300 Down Right Right Down
    sleep 0.5
}

stop_player() {
    stop "$player_pid"
    player_pid=
}

# Time to first sound of a cold start, in RESULT (ms or none). The measuring
# functions set RESULT rather than print it: run in a subshell, the processes
# they start would be out of cleanup's reach.
first_player() { # binary
    start_player "$1"
    "$FIRST" --trigger -- xdotool key Return 2>"$T/first.err" || true
    stop_player
    RESULT=$(awk '/first-audio-ms/ {print $2}' "$T/first.err")
}

first_mpv() {
    # timeout ends mpv too (its process group), should it hang on the link.
    timeout -k 5 60 ip netns exec "$NS" "$FIRST" -- \
        mpv --no-config --no-video --ao=pulse --really-quiet --length=2 "$URL" \
        >/dev/null 2>"$T/first.err" || true
    RESULT=$(awk '/first-audio-ms/ {print $2}' "$T/first.err")
}

gaps_player() {
    start_player "$1"
    start_recording
    xdotool key Return
    finish_recording
    stop_player
}

gaps_mpv() {
    start_recording
    ip netns exec "$NS" mpv --no-config --no-video --ao=pulse --really-quiet "$URL" \
        >/dev/null 2>&1 &
    mpv_pid=$!
    finish_recording
    stop "$mpv_pid"
    mpv_pid=
}

median() { grep -v none | sort -n | awk '{v[NR]=$1} END {if (NR==0) print "n/a"; else if (NR%2) print v[(NR+1)/2]; else print (v[NR/2]+v[NR/2+1])/2}'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {if (a ~ /^[0-9.]+$/ && b ~ /^[0-9.]+$/ && b > 0) printf "%.2f", a / b; else printf "n/a"}'; }

COLS=()
for p in "${PLAYERS[@]}"; do COLS+=("$(basename "$p")"); done
COLS+=(mpv)
ncol=${#COLS[@]}
started=$(date +%s)
SUMMARY=()
for link in "${LINKS[@]}"; do
    use_link "$link"
    echo "link $link: $LINK_NAME, $URL" >&2
    firsts=()
    for ((c = 0; c < ncol; c++)); do firsts[c]=; done
    for run in $(seq "$RUNS"); do
        for ((c = 0; c < ncol; c++)); do
            if ((c < ncol - 1)); then first_player "${PLAYERS[c]}"; else first_mpv; fi
            firsts[c]+="${RESULT:-none} "
        done
    done
    gapres=()
    for ((c = 0; c < ncol; c++)); do
        if ((c < ncol - 1)); then gaps_player "${PLAYERS[c]}"; else gaps_mpv; fi
        gapres[c]=$RESULT
    done

    echo
    echo "== $LINK_NAME"
    printf '%-16s %22s %-30s %6s %10s %11s\n' player "first sound ms, median" "(runs)" gaps "in gaps s" "longest ms"
    meds=() counts=()
    for ((c = 0; c < ncol; c++)); do
        meds[c]=$(tr ' ' '\n' <<<"${firsts[c]}" | sed '/^$/d' | median)
        set -- ${gapres[c]:-none}
        if [ "$1" = none ]; then
            counts[c]=n/a
            printf '%-16s %22s %-30s %6s %10s %11s\n' "${COLS[c]}" "${meds[c]}" "(${firsts[c]% })" n/a "no sound" -
        else
            counts[c]=$1
            printf '%-16s %22s %-30s %6s %10s %11s\n' "${COLS[c]}" "${meds[c]}" "(${firsts[c]% })" "$1" \
                "$(awk -v t="$2" 'BEGIN {printf "%.2f", t / 1000}')" "$3"
        fi
    done
    m=$((ncol - 1))
    row=$(printf '%-9s' "$link")
    for ((c = 0; c < m; c++)); do
        echo "ratio ${COLS[c]}/mpv: first sound $(ratio "${meds[c]}" "${meds[m]}"), gaps $(ratio "${counts[c]}" "${counts[m]}") (${counts[c]} to ${counts[m]})"
    done
    for ((c = 0; c < ncol; c++)); do row+=$(printf ' %16s' "${meds[c]} / ${counts[c]}"); done
    for ((c = 0; c < m; c++)); do row+=$(printf ' %18s' "$(ratio "${meds[c]}" "${meds[m]}")"); done
    SUMMARY+=("$row")
done

echo
echo "summary: median first sound ms / gaps of 100 ms or more in ${SECS} s; first sound ratio to mpv"
head=$(printf '%-9s' link)
for ((c = 0; c < ncol; c++)); do head+=$(printf ' %16s' "${COLS[c]}"); done
for ((c = 0; c < ncol - 1; c++)); do head+=$(printf ' %18s' "${COLS[c]}/mpv"); done
echo "$head"
printf '%s\n' "${SUMMARY[@]}"
echo "took $(( $(date +%s) - started )) s after Icecast's start"
