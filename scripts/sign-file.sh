#!/usr/bin/env bash
# Signs one Windows program in place with Debian's osslsigncode (Authenticode, SHA-256), for
# makensis's !finalize and !uninstfinalize. The key and certificate (PEM) come from
# ORVANE_SIGN_KEY and ORVANE_SIGN_CERT; ORVANE_SIGN_TIMESTAMP, when set, names an RFC 3161
# time-stamp server.
# Usage: sign-file.sh FILE
set -euo pipefail
file=${1:?file to sign}
key=${ORVANE_SIGN_KEY:?ORVANE_SIGN_KEY names the signing key}
cert=${ORVANE_SIGN_CERT:?ORVANE_SIGN_CERT names the signing certificate}
args=(sign -certs "$cert" -key "$key" -h sha256 -n Orvane)
if [ -n "${ORVANE_SIGN_TIMESTAMP:-}" ]; then args+=(-ts "$ORVANE_SIGN_TIMESTAMP"); fi
# Into a new file first: a failed signing leaves the unsigned file, and makensis stops.
rm -f "$file.signed"
osslsigncode "${args[@]}" -in "$file" -out "$file.signed" >/dev/null
mv -f "$file.signed" "$file"
