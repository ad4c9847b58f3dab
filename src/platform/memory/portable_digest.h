#pragma once
// MD5 (RFC 1321) and SHA-256 (FIPS 180-4) computed in plain C++, for native tests and tools;
// the product asks the system's cryptography provider instead.
#include "platform/digest_port.h"

namespace orvane {

class PortableDigest : public DigestPort {
 public:
  bool Md5(const std::vector<std::uint8_t>& bytes, Md5Digest* digest) override;
  bool Sha256(const std::vector<std::uint8_t>& bytes, Sha256Digest* digest) override;  // portable_sha256.cpp
};

}  // namespace orvane
