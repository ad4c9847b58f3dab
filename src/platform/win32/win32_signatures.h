#pragma once
// Signature checks through CNG: SHA-256 of the content (BCryptHash), then ECDSA P-256
// (BCryptVerifySignature) with the raw 64-byte signature r || s.
#include "platform/signature_port.h"
#include "platform/win32/release_key.h"

namespace orvane {

class Win32Signatures : public SignaturePort {
 public:
  // The product trusts the built-in release key; only test programs pass another.
  explicit Win32Signatures(std::vector<std::uint8_t> public_key = ReleasePublicKey())
      : key_(std::move(public_key)) {}
  bool Verify(const std::vector<std::uint8_t>& content, const std::vector<std::uint8_t>& signature) override;

 private:
  std::vector<std::uint8_t> key_;  // X then Y
};

}  // namespace orvane
