// The signed release manifest's parser over any bytes (the manifest's signature is checked
// first, but the parser must not rely on it).
//  - Nothing is read outside the input (AddressSanitizer).
//  - The format has one spelling: what parses, written out again, is exactly the input.
//  - A parsed version is a version number; a parsed size is at least 1.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "update/release_manifest.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orvane;
  // An exact copy, so that AddressSanitizer sees any read past its end.
  const std::vector<std::uint8_t> input(data, data + size);
  ReleaseManifest manifest;
  if (!ParseReleaseManifest(input, &manifest)) return 0;
  std::vector<std::uint32_t> numbers;
  FUZZ_CHECK(ParseVersionNumbers(manifest.version, &numbers));
  FUZZ_CHECK(manifest.size >= 1);
  std::string text = "orvane-release-manifest 1\nversion ";
  for (wchar_t c : manifest.version) text += static_cast<char>(c);
  text += "\nsize " + std::to_string(manifest.size) + "\nsha256 ";
  for (std::uint8_t b : manifest.sha256) {
    text += "0123456789abcdef"[b >> 4];
    text += "0123456789abcdef"[b & 15];
  }
  text += "\n";
  FUZZ_CHECK(std::string(input.begin(), input.end()) == text);
  return 0;
}
