# Sourced by the benchmark scripts: starts a real Icecast server on a free
# loopback port, fed by ffmpeg with a 440 Hz MP3 tone (128 kbit/s, ICY
# metadata every 16000 bytes), and sets ICECAST_URL, ICECAST_ADMIN and
# BENCH_PIDS. Needs T (a scratch folder) and icecast2, ffmpeg and curl.
# ICECAST_BIND lists the addresses it listens on (default 127.0.0.1); keep
# 127.0.0.1 (or 0.0.0.0) among them: its source and ICECAST_URL use it.

start_icecast() {
    local port= p
    for _ in $(seq 50); do
        p=$(shuf -i 20000-60000 -n 1)
        if ! (exec 3<>/dev/tcp/127.0.0.1/$p) 2>/dev/null; then port=$p; break; fi
    done
    [ -n "$port" ] || { echo "no free port" >&2; return 1; }

    mkdir -p "$T/log"
    local owner="<security><chroot>0</chroot></security>"
    if [ "$(id -u)" = 0 ]; then
        chown icecast2:icecast "$T/log" 2>/dev/null || chmod 777 "$T/log"
        owner="<security><chroot>0</chroot><changeowner><user>icecast2</user><group>icecast</group></changeowner></security>"
    fi
    chmod 755 "$T"
    local listen= addr
    for addr in ${ICECAST_BIND:-127.0.0.1}; do
        listen+="<listen-socket><port>$port</port><bind-address>$addr</bind-address></listen-socket>"
    done
    cat >"$T/icecast.xml" <<XML
<icecast>
  <hostname>127.0.0.1</hostname>
  <limits><clients>20</clients><sources>4</sources><burst-on-connect>1</burst-on-connect><burst-size>65535</burst-size></limits>
  <authentication><source-password>SRC</source-password><admin-user>admin</admin-user><admin-password>ADM</admin-password></authentication>
  $listen
  <mount type="normal"><mount-name>/live.mp3</mount-name><charset>UTF-8</charset>
    <mp3-metadata-interval>16000</mp3-metadata-interval>
    <http-headers><header name="icy-br" value="128"/></http-headers></mount>
  <paths><basedir>/usr/share/icecast2</basedir><logdir>$T/log</logdir><webroot>/usr/share/icecast2/web</webroot><adminroot>/usr/share/icecast2/admin</adminroot></paths>
  <logging><errorlog>error.log</errorlog><loglevel>2</loglevel></logging>
  $owner
</icecast>
XML
    ICECAST_PORT=$port
    ICECAST_URL=http://127.0.0.1:$port/live.mp3
    ICECAST_ADMIN=http://127.0.0.1:$port/admin/metadata
    serve_icecast
    # Let Icecast fill its burst buffer, as a station that has been on air would.
    sleep "${BENCH_WARMUP:-5}"
}

# Starts the server of start_icecast (again, e.g. after it was killed) on the same
# port with its source, and waits until the mount answers. Sets ICECAST_PID and
# ICECAST_SOURCE_PID.
serve_icecast() {
    local code
    icecast2 -c "$T/icecast.xml" >>"$T/icecast.out" 2>&1 &
    ICECAST_PID=$!
    BENCH_PIDS+=($ICECAST_PID)
    for _ in $(seq 100); do (exec 3<>/dev/tcp/127.0.0.1/$ICECAST_PORT) 2>/dev/null && break; sleep 0.1; done

    ffmpeg -nostdin -loglevel error -re -f lavfi -i sine=frequency=440:sample_rate=44100 -ac 2 \
        -c:a libmp3lame -b:a 128k -content_type audio/mpeg -ice_name "Test FM" -ice_genre Test \
        -f mp3 "icecast://source:SRC@127.0.0.1:$ICECAST_PORT/live.mp3" >>"$T/ffmpeg.out" 2>&1 &
    ICECAST_SOURCE_PID=$!
    BENCH_PIDS+=($ICECAST_SOURCE_PID)
    for _ in $(seq 100); do
        code=$(curl -s -o /dev/null -w '%{http_code}' --max-time 0.3 "$ICECAST_URL" || true)
        [ "$code" = 200 ] && break
        sleep 0.1
    done
}

# Sets the stream title, as a station does at a new track.
set_icecast_title() {
    curl -s -o /dev/null -u admin:ADM -G "$ICECAST_ADMIN" --data-urlencode mount=/live.mp3 \
        --data-urlencode mode=updinfo --data-urlencode "song=$1" || true
}

stop_bench_pids() {
    for p in "${BENCH_PIDS[@]}"; do kill "$p" 2>/dev/null || true; done
    wait 2>/dev/null || true
}
