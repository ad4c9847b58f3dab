#!/usr/bin/env bash
# Makes a new release key pair (ECDSA P-256) for signing updates.
#   make-release-key.sh PRIVATE.pem
# The private key is written to PRIVATE.pem (mode 600), which must lie outside the
# repository; the public key is printed as the 64 bytes (X then Y) that go into
# src/platform/win32/release_key.cpp, the only key the shipped program trusts.
set -euo pipefail
key=${1:?usage: make-release-key.sh PRIVATE.pem}
root=$(cd "$(dirname "$0")/.." && pwd)
case "$(cd "$(dirname "$key")" && pwd)/" in
  "$root"/*) echo "make-release-key.sh: keep the private key outside the repository" >&2; exit 2 ;;
esac
[ -e "$key" ] && { echo "make-release-key.sh: $key exists" >&2; exit 2; }
(umask 077; openssl ecparam -name prime256v1 -genkey -noout -out "$key")
bash "$root/scripts/release-public-key.sh" "$key"
