#!/usr/bin/env bash
# Makes the signed release files the update server publishes beside the program:
#   orvane_manifest.txt      the manifest: format line, version, size and SHA-256 of PROGRAM
#   orvane_manifest.txt.sig  its ECDSA P-256 signature over the SHA-256 of the manifest, as
#                            64 raw bytes (r then s), the form BCryptVerifySignature takes
#   orvane_appsize.txt       PROGRAM's size in decimal digits
#   orvane_version.txt       VERSION, without a line end
# PROGRAM itself is published as OrvaneB.exe. The program installs a release only when the
# signature holds, VERSION is newer than its own and the download has exactly that size and
# SHA-256; the manifest format is described in the README (section "Updates").
#   ORVANE_RELEASE_KEY=/path/outside/repo/release-key.pem sign-release.sh VERSION PROGRAM [OUTDIR]
# OUTDIR defaults to PROGRAM's folder. The private key never enters the repository; its path
# comes from ORVANE_RELEASE_KEY.
set -euo pipefail
usage="usage: ORVANE_RELEASE_KEY=KEY.pem sign-release.sh VERSION PROGRAM [OUTDIR]"
version=${1:?$usage}
program=${2:?$usage}
out=${3:-$(dirname "$program")}
key=${ORVANE_RELEASE_KEY:?set ORVANE_RELEASE_KEY to the private release key (a PEM file)}
[ -r "$key" ] || { echo "sign-release.sh: cannot read $key" >&2; exit 1; }
[ -r "$program" ] || { echo "sign-release.sh: cannot read $program" >&2; exit 1; }
[ -d "$out" ] || { echo "sign-release.sh: $out is no folder" >&2; exit 1; }
# The same rules the program applies: 1 to 4 numbers of at most 9 digits, no leading zeros.
number='(0|[1-9][0-9]{0,8})'
[[ $version =~ ^$number(\.$number){0,3}$ ]] || { echo "sign-release.sh: $version is no version number" >&2; exit 1; }
size=$(stat -c %s "$program")
[ "$size" -ge 1 ] && [ "$size" -le $((256 * 1024 * 1024)) ] ||
  { echo "sign-release.sh: $program must hold 1 byte to 256 MiB" >&2; exit 1; }
sha256=$(sha256sum "$program" | cut -d' ' -f1)

manifest="$out/orvane_manifest.txt"
printf 'orvane-release-manifest 1\nversion %s\nsize %s\nsha256 %s\n' "$version" "$size" "$sha256" > "$manifest"

der=$(mktemp)
pub=$(mktemp)
trap 'rm -f "$der" "$pub"' EXIT
openssl dgst -sha256 -sign "$key" -out "$der" "$manifest"
# OpenSSL writes SEQUENCE { INTEGER r, INTEGER s }; each becomes 32 bytes, left-padded.
hex=""
while read -r value; do
  value=${value#:}
  while [ ${#value} -gt 64 ] && [ "${value:0:2}" = 00 ]; do value=${value:2}; done
  [ ${#value} -le 64 ] || { echo "sign-release.sh: not a P-256 signature" >&2; exit 1; }
  hex+=$(printf '%64s' "$value" | tr ' ' 0)
done < <(openssl asn1parse -inform DER -in "$der" | awk '/INTEGER/ {print $NF}')
[ ${#hex} -eq 128 ] || { echo "sign-release.sh: unexpected signature form" >&2; exit 1; }
printf '%b' "$(echo "$hex" | sed 's/../\\x&/g')" > "$manifest.sig"
# Check the signature made before anyone relies on it.
openssl ec -in "$key" -pubout -out "$pub" 2>/dev/null
openssl dgst -sha256 -verify "$pub" -signature "$der" "$manifest" >/dev/null

printf '%s' "$size" > "$out/orvane_appsize.txt"
printf '%s' "$version" > "$out/orvane_version.txt"
echo "$manifest"
