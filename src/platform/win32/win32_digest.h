#pragma once
// MD5 through the system's cryptography provider (CNG).
#include "platform/digest_port.h"

namespace orvane {

class Win32Digest : public DigestPort {
 public:
  bool Md5(const std::vector<std::uint8_t>& bytes, Md5Digest* digest) override;
};

}  // namespace orvane
