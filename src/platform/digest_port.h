#pragma once
// Digests of file contents, as the system log sends them with each running program.
#include <array>
#include <cstdint>
#include <vector>

namespace orvane {

using Md5Digest = std::array<std::uint8_t, 16>;

class DigestPort {
 public:
  virtual ~DigestPort() = default;
  // The MD5 digest (RFC 1321) of the bytes; false when the platform cannot compute it.
  virtual bool Md5(const std::vector<std::uint8_t>& bytes, Md5Digest* digest) = 0;
};

}  // namespace orvane
