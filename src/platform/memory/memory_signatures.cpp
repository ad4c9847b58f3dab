#include "platform/memory/memory_signatures.h"

namespace orvane {

std::vector<std::uint8_t> MemorySignatures::Sign(const std::vector<std::uint8_t>& content, std::uint64_t key) {
  // 64 bytes, like the real signature: eight rounds of FNV-1a over key, round and content.
  std::vector<std::uint8_t> signature;
  for (std::uint64_t round = 0; round < 8; ++round) {
    std::uint64_t h = 1469598103934665603ull ^ key ^ (round << 56);
    for (std::uint8_t b : content) h = (h ^ b) * 1099511628211ull;
    for (int i = 0; i < 8; ++i) signature.push_back(static_cast<std::uint8_t>(h >> (8 * i)));
  }
  return signature;
}

bool MemorySignatures::Verify(const std::vector<std::uint8_t>& content, const std::vector<std::uint8_t>& signature) {
  return signature == Sign(content, key_);
}

}  // namespace orvane
