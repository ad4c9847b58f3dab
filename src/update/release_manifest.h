#pragma once
// The signed release manifest. A signature over the bare program would let anyone on the
// plain-HTTP path serve an older signed build; the release key signs this manifest instead,
// which names the version, the size and the SHA-256 of one program file. The format is
// exactly four lines, each ended by a single LF (no CR, no blanks around, nothing after):
//
//   orvane-release-manifest 1
//   version 3.0.6                 1 to 4 decimal numbers split by dots, no leading zeros
//   size 1048576                  decimal, no leading zeros, 1 to kMaxProgramSize
//   sha256 <64 hex digits>        lower case
//
// Anything else is refused; so is a version that is not newer than the installed one.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/digest_port.h"
#include "platform/signature_port.h"
#include "update/download_failure.h"

namespace orvane {

// No update is larger: the download is held in memory until it is verified.
constexpr std::uint64_t kMaxProgramSize = 256ull << 20;

struct ReleaseManifest {
  std::wstring version;
  std::uint64_t size = 0;
  Sha256Digest sha256{};
};

// The exact format above; `manifest` is left alone on false. Sizes above kMaxProgramSize
// parse (CheckReleaseManifest refuses them as too large).
bool ParseReleaseManifest(const std::vector<std::uint8_t>& bytes, ReleaseManifest* manifest);

// A version text as numbers: 1 to 4 components of 1 to 9 decimal digits, split by dots,
// no leading zeros, nothing else. False (and `numbers` untouched) for anything else.
bool ParseVersionNumbers(const std::wstring& text, std::vector<std::uint32_t>* numbers);
// Numerically, component by component; a missing component counts as 0 (1.2 == 1.2.0).
// Negative, 0 or positive as a is older, the same or newer than b.
int CompareVersionNumbers(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b);

// The checks before anything is downloaded, in this order: the signature over the manifest
// bytes (SignatureMissing when either is empty, SignatureWrong without a signature port),
// the format, the size against kMaxProgramSize, the installed version, the signed version
// newer than it, and the announced size equal to the signed one.
DownloadFailure CheckReleaseManifest(SignaturePort* signatures, const std::vector<std::uint8_t>& manifest_bytes,
                                     const std::vector<std::uint8_t>& signature,
                                     const std::wstring& installed_version, std::uint64_t announced_size,
                                     ReleaseManifest* manifest);

// The check after the download: exactly the signed size and SHA-256 (HashMismatch also
// when no digest can be made).
DownloadFailure CheckProgramBytes(DigestPort* digests, const ReleaseManifest& manifest,
                                  const std::vector<std::uint8_t>& program);

}  // namespace orvane
