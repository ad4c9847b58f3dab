/*
 * Computes MD5 and SHA-256 through CNG: both methods hand the algorithm name and their digest
 * buffer to one helper, which opens a provider, creates a hash, feeds the bytes, finishes into the
 * buffer and closes its handles before returning.
 */
#include "platform/win32/win32_digest.h"

#include <windows.h>
#include <bcrypt.h>

namespace orvane {
namespace {

// One digest of the bytes with the named CNG algorithm into `out` (exactly its length).
bool Digest(const wchar_t* algorithm_name, const std::vector<std::uint8_t>& bytes, std::uint8_t* out,
            std::size_t out_size) {
  BCRYPT_ALG_HANDLE algorithm = nullptr;
  if (BCryptOpenAlgorithmProvider(&algorithm, algorithm_name, nullptr, 0) != 0) return false;
  BCRYPT_HASH_HANDLE hash = nullptr;
  bool ok = BCryptCreateHash(algorithm, &hash, nullptr, 0, nullptr, 0, 0) == 0;
  // Fed in slices: BCryptHashData takes a 32-bit length.
  constexpr std::size_t kSlice = 1u << 30;
  for (std::size_t at = 0; ok && at < bytes.size(); at += kSlice) {
    // The last slice takes what remains: 2.5 GiB goes in as 1 GiB, 1 GiB, then 0.5 GiB.
    const std::size_t size = bytes.size() - at < kSlice ? bytes.size() - at : kSlice;
    ok = BCryptHashData(hash, const_cast<PUCHAR>(bytes.data() + at), static_cast<ULONG>(size), 0) == 0;
  }
  if (ok) ok = BCryptFinishHash(hash, out, static_cast<ULONG>(out_size), 0) == 0;
  // `hash` stays null when creation failed, so only a created hash is destroyed, while the
  // provider is open on every path that reaches here.
  if (hash) BCryptDestroyHash(hash);
  BCryptCloseAlgorithmProvider(algorithm, 0);
  return ok;
}

}  // namespace

bool Win32Digest::Md5(const std::vector<std::uint8_t>& bytes, Md5Digest* digest) {
  return Digest(BCRYPT_MD5_ALGORITHM, bytes, digest->data(), digest->size());
}

bool Win32Digest::Sha256(const std::vector<std::uint8_t>& bytes, Sha256Digest* digest) {
  return Digest(BCRYPT_SHA256_ALGORITHM, bytes, digest->data(), digest->size());
}

}  // namespace orvane
