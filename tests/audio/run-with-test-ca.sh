#!/usr/bin/env bash
# Runs a command with a test certificate authority as the only trusted one:
# makes the authority and the certificates the https tests serve, then runs
# the command in a private mount namespace where the authority's certificate
# is bind-mounted over the system's bundle. The machine's own trust store is
# never touched. Needs root (unshare -m) and openssl.
#   run-with-test-ca.sh COMMAND [ARGS...]   (WAVORIA_TEST_CERTS names the folder)
set -euo pipefail
bundle=/etc/ssl/certs/ca-certificates.crt
dir=$(mktemp -d /tmp/wavoria-ca.XXXXXX)
trap 'rm -rf "$dir"' EXIT
cd "$dir"

key() { openssl genpkey -algorithm EC -pkeyopt ec_paramgen_curve:P-256 -out "$1" 2>/dev/null; }
key ca.key
openssl req -x509 -new -key ca.key -out ca.pem -days 2 -subj "/CN=Wavoria Test CA" \
    -addext "basicConstraints=critical,CA:TRUE" -addext "keyUsage=critical,keyCertSign,cRLSign"
# issue NAME SUBJECT_ALT_NAMES: a server certificate signed by the authority
issue() {
    key "$1.key"
    openssl req -new -key "$1.key" -out "$1.csr" -subj "/CN=$1"
    printf 'subjectAltName=%s\nbasicConstraints=CA:FALSE\nextendedKeyUsage=serverAuth\n' "$2" >"$1.ext"
    openssl x509 -req -in "$1.csr" -CA ca.pem -CAkey ca.key -CAcreateserial -days 2 \
        -extfile "$1.ext" -out "$1.pem" 2>/dev/null
}
issue trusted "DNS:localhost,IP:127.0.0.1"
issue wronghost "DNS:wrong.example"
key selfsigned.key
openssl req -x509 -new -key selfsigned.key -out selfsigned.pem -days 2 -subj "/CN=localhost" \
    -addext "subjectAltName=DNS:localhost,IP:127.0.0.1"

cd - >/dev/null
export WAVORIA_TEST_CERTS=$dir
unshare -m sh -c 'mount --bind "$WAVORIA_TEST_CERTS/ca.pem" "$0" && exec "$@"' "$bundle" "$@"
