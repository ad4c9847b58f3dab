#pragma once
// MD5 computed in plain C++ (RFC 1321), for native tests and tools; the product asks the
// system's cryptography provider instead.
#include "platform/digest_port.h"

namespace orvane {

class PortableDigest : public DigestPort {
 public:
  bool Md5(const std::vector<std::uint8_t>& bytes, Md5Digest* digest) override;
};

}  // namespace orvane
