#!/usr/bin/env bash
# Runs a command with a small disk of its own: a 4 MB tmpfs mounted in a
# private mount namespace, its folder named by WAVORIA_SMALL_DISK, so that a
# test can fill it up. Nothing outside the namespace sees it. Without root
# (unshare -m) the command runs without it, and the tests that need it skip.
#   run-with-small-disk.sh COMMAND [ARGS...]
set -euo pipefail
if [ "$(id -u)" != 0 ] || ! command -v unshare >/dev/null; then
    exec "$@"
fi
dir=$(mktemp -d /tmp/wavoria-small-disk.XXXXXX)
trap 'rmdir "$dir" 2>/dev/null || true' EXIT
WAVORIA_SMALL_DISK=$dir unshare -m --propagation private bash -c \
    'mount -t tmpfs -o size=4m tmpfs "$WAVORIA_SMALL_DISK" && exec "$@"' run "$@"
