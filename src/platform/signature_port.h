#pragma once
// Detached signatures of release files: whether a signature was made over these bytes with
// the private release key whose public half the adapter trusts. The key is the adapter's own
// (built into the program); nothing read at run time can replace it.
#include <cstdint>
#include <vector>

namespace orvane {

class SignaturePort {
 public:
  virtual ~SignaturePort() = default;
  // True only for a well-formed signature that matches the content under the trusted key.
  virtual bool Verify(const std::vector<std::uint8_t>& content, const std::vector<std::uint8_t>& signature) = 0;
};

}  // namespace orvane
