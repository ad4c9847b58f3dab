#include "platform/win32/win32_digest.h"

#include <windows.h>
#include <bcrypt.h>

namespace orvane {

bool Win32Digest::Md5(const std::vector<std::uint8_t>& bytes, Md5Digest* digest) {
  BCRYPT_ALG_HANDLE algorithm = nullptr;
  if (BCryptOpenAlgorithmProvider(&algorithm, BCRYPT_MD5_ALGORITHM, nullptr, 0) != 0) return false;
  BCRYPT_HASH_HANDLE hash = nullptr;
  bool ok = BCryptCreateHash(algorithm, &hash, nullptr, 0, nullptr, 0, 0) == 0;
  // Fed in slices: BCryptHashData takes a 32-bit length.
  constexpr std::size_t kSlice = 1u << 30;
  for (std::size_t at = 0; ok && at < bytes.size(); at += kSlice) {
    const std::size_t size = bytes.size() - at < kSlice ? bytes.size() - at : kSlice;
    ok = BCryptHashData(hash, const_cast<PUCHAR>(bytes.data() + at), static_cast<ULONG>(size), 0) == 0;
  }
  if (ok) ok = BCryptFinishHash(hash, digest->data(), static_cast<ULONG>(digest->size()), 0) == 0;
  if (hash) BCryptDestroyHash(hash);
  BCryptCloseAlgorithmProvider(algorithm, 0);
  return ok;
}

}  // namespace orvane
