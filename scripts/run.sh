#!/usr/bin/env bash
# Sets everything up, then starts the player.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$top/scripts/setup.sh"

# A fresh machine may have no sound server running: start a user daemon.
if ! pactl info >/dev/null 2>&1; then
    echo "No sound server answers; starting a PulseAudio user daemon"
    pulseaudio --start --exit-idle-time=-1 --log-target=syslog 2>/dev/null ||
        pulseaudio --daemonize=yes --exit-idle-time=-1 --log-target=syslog 2>/dev/null || true
fi
exec "${WAVORIA_BUILD_DIR:-$top/build}/wavoria" "$@"
