#pragma once
// The public release key: the only key whose signatures the shipped program accepts for an
// update. The private half is kept outside the repository (scripts/sign-release.sh).
#include <cstdint>
#include <vector>

namespace orvane {

// ECDSA P-256, X then Y, 32 bytes each.
std::vector<std::uint8_t> ReleasePublicKey();

}  // namespace orvane
