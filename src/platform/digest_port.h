#pragma once
// Digests of file contents: MD5 as the system log sends it with each running program, and
// SHA-256 as a signed release manifest names the new program.
#include <array>
#include <cstdint>
#include <vector>

namespace orvane {

using Md5Digest = std::array<std::uint8_t, 16>;
using Sha256Digest = std::array<std::uint8_t, 32>;

class DigestPort {
 public:
  virtual ~DigestPort() = default;
  // The MD5 digest (RFC 1321) of the bytes; false when the platform cannot compute it.
  virtual bool Md5(const std::vector<std::uint8_t>& bytes, Md5Digest* digest) = 0;
  // The SHA-256 digest (FIPS 180-4) of the bytes; false when the platform cannot compute it.
  virtual bool Sha256(const std::vector<std::uint8_t>& bytes, Sha256Digest* digest) = 0;
};

}  // namespace orvane
