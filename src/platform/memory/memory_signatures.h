#pragma once
// Signatures for native tests: a signature is a keyed digest of the content under a key the
// test chooses, so a signature over other bytes, under another key or cut short is refused,
// as the real check refuses it. (The real ECDSA check runs under Wine.)
#include <cstdint>
#include <vector>

#include "platform/signature_port.h"

namespace orvane {

class MemorySignatures : public SignaturePort {
 public:
  explicit MemorySignatures(std::uint64_t key = 0x5EEDu) : key_(key) {}
  // What signing the content with `key` gives.
  static std::vector<std::uint8_t> Sign(const std::vector<std::uint8_t>& content, std::uint64_t key = 0x5EEDu);
  bool Verify(const std::vector<std::uint8_t>& content, const std::vector<std::uint8_t>& signature) override;

 private:
  std::uint64_t key_;
};

}  // namespace orvane
