#pragma once
// MD5 and SHA-256 through the system's cryptography provider (CNG).
#include "platform/digest_port.h"

namespace orvane {

class Win32Digest : public DigestPort {
 public:
  bool Md5(const std::vector<std::uint8_t>& bytes, Md5Digest* digest) override;
  bool Sha256(const std::vector<std::uint8_t>& bytes, Sha256Digest* digest) override;
};

}  // namespace orvane
