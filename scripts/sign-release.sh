#!/usr/bin/env bash
# Signs a release file for the update server: writes FILE.sig beside it (or to OUT), the
# ECDSA P-256 signature over the file's SHA-256 digest as 64 raw bytes (r then s), the form
# Windows' BCryptVerifySignature takes.
#   ORVANE_RELEASE_KEY=/path/outside/repo/release-key.pem sign-release.sh FILE [OUT]
# The private key never enters the repository; its path comes from ORVANE_RELEASE_KEY.
set -euo pipefail
file=${1:?usage: ORVANE_RELEASE_KEY=KEY.pem sign-release.sh FILE [OUT]}
out=${2:-$file.sig}
key=${ORVANE_RELEASE_KEY:?set ORVANE_RELEASE_KEY to the private release key (a PEM file)}
[ -r "$key" ] || { echo "sign-release.sh: cannot read $key" >&2; exit 1; }
der=$(mktemp)
trap 'rm -f "$der"' EXIT
openssl dgst -sha256 -sign "$key" -out "$der" "$file"
# OpenSSL writes SEQUENCE { INTEGER r, INTEGER s }; each becomes 32 bytes, left-padded.
hex=""
while read -r value; do
  value=${value#:}
  while [ ${#value} -gt 64 ] && [ "${value:0:2}" = 00 ]; do value=${value:2}; done
  [ ${#value} -le 64 ] || { echo "sign-release.sh: not a P-256 signature" >&2; exit 1; }
  hex+=$(printf '%64s' "$value" | tr ' ' 0)
done < <(openssl asn1parse -inform DER -in "$der" | awk '/INTEGER/ {print $NF}')
[ ${#hex} -eq 128 ] || { echo "sign-release.sh: unexpected signature form" >&2; exit 1; }
printf '%b' "$(echo "$hex" | sed 's/../\\x&/g')" > "$out"
# Check the signature made before anyone relies on it.
pub=$(mktemp)
trap 'rm -f "$der" "$pub"' EXIT
openssl ec -in "$key" -pubout -out "$pub" 2>/dev/null
openssl dgst -sha256 -verify "$pub" -signature "$der" "$file" >/dev/null
echo "$out"
