/*
 * Checks an ECDSA P-256 signature over a SHA-256 digest of the content against the stored public
 * key. The key bytes are the two 32-byte coordinates, wrapped in a BCRYPT_ECCKEY_BLOB header for
 * import. The signature is its two 32-byte halves placed side by side.
 */
#include "platform/win32/win32_signatures.h"

#include <windows.h>
#include <bcrypt.h>

#include <cstring>

namespace orvane {
namespace {

constexpr std::size_t kCoordinate = 32;

// Opens a CNG algorithm provider for the length of a scope. The handle stays null if opening
// fails, and copying is forbidden so the provider is closed exactly once.
struct Provider {
  BCRYPT_ALG_HANDLE handle = nullptr;
  explicit Provider(const wchar_t* algorithm) {
    if (BCryptOpenAlgorithmProvider(&handle, algorithm, nullptr, 0) != 0) handle = nullptr;
  }
  ~Provider() {
    if (handle) BCryptCloseAlgorithmProvider(handle, 0);
  }
  Provider(const Provider&) = delete;
  Provider& operator=(const Provider&) = delete;
};

struct Key {
  BCRYPT_KEY_HANDLE handle = nullptr;
  ~Key() {
    if (handle) BCryptDestroyKey(handle);
  }
};

// SHA-256 in one call with BCryptHash where the system has it (Windows 10 and later); the
// hash object of earlier systems otherwise.
bool Sha256(BCRYPT_ALG_HANDLE sha, const std::vector<std::uint8_t>& content, UCHAR (&digest)[32]) {
  using HashFunction = NTSTATUS(WINAPI*)(BCRYPT_ALG_HANDLE, PUCHAR, ULONG, PUCHAR, ULONG, PUCHAR, ULONG);
  // Looked up once per process: the static is initialised on the first call and reused afterwards.
  static const auto hash = reinterpret_cast<HashFunction>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"bcrypt.dll"), "BCryptHash")));
  auto input = const_cast<PUCHAR>(content.data());
  const auto size = static_cast<ULONG>(content.size());
  if (hash) return hash(sha, nullptr, 0, input, size, digest, sizeof digest) == 0;
  BCRYPT_HASH_HANDLE h = nullptr;
  if (BCryptCreateHash(sha, &h, nullptr, 0, nullptr, 0, 0) != 0) return false;
  const bool ok = BCryptHashData(h, input, size, 0) == 0 && BCryptFinishHash(h, digest, sizeof digest, 0) == 0;
  BCryptDestroyHash(h);
  return ok;
}

}  // namespace

bool Win32Signatures::Verify(const std::vector<std::uint8_t>& content, const std::vector<std::uint8_t>& signature) {
  if (key_.size() != 2 * kCoordinate || signature.size() != 2 * kCoordinate) return false;
  // Sizes are handed to CNG as ULONG, so content longer than 32 bits can express is refused.
  if (content.size() > 0xFFFFFFFFu) return false;
  Provider sha(BCRYPT_SHA256_ALGORITHM);
  if (!sha.handle) return false;
  UCHAR digest[32];
  if (!Sha256(sha.handle, content, digest)) return false;

  Provider ecdsa(BCRYPT_ECDSA_P256_ALGORITHM);
  if (!ecdsa.handle) return false;
  // The blob is the header followed by X and then Y: 8 + 64 = 72 bytes.
  std::vector<UCHAR> blob(sizeof(BCRYPT_ECCKEY_BLOB) + key_.size());
  BCRYPT_ECCKEY_BLOB header{BCRYPT_ECDSA_PUBLIC_P256_MAGIC, static_cast<ULONG>(kCoordinate)};
  std::memcpy(blob.data(), &header, sizeof header);
  std::memcpy(blob.data() + sizeof header, key_.data(), key_.size());
  Key key;
  if (BCryptImportKeyPair(ecdsa.handle, nullptr, BCRYPT_ECCPUBLIC_BLOB, &key.handle, blob.data(),
                          static_cast<ULONG>(blob.size()), 0) != 0)
    return false;
  // A copy is made because the call takes a non-const pointer.
  std::vector<UCHAR> sig(signature.begin(), signature.end());
  // 0 (STATUS_SUCCESS) only for a match; a wrong signature gives STATUS_INVALID_SIGNATURE.
  return BCryptVerifySignature(key.handle, nullptr, digest, sizeof digest, sig.data(), static_cast<ULONG>(sig.size()),
                               0) == 0;
}

}  // namespace orvane
