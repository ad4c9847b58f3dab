#!/usr/bin/env bash
# Prints the public half of an ECDSA P-256 private key as 128 hexadecimal digits: X then Y,
# 32 bytes each, the form the program's signature check imports.
#   release-public-key.sh PRIVATE.pem
set -euo pipefail
key=${1:?usage: release-public-key.sh PRIVATE.pem}
# The DER public key ends with the uncompressed point 04 || X || Y.
openssl ec -in "$key" -pubout -outform DER 2>/dev/null | tail -c 64 | od -An -tx1 -v | tr -d ' \n'
echo
