/*
 * Checks a signed four-line release manifest, then checks the downloaded program against it.
 * CheckReleaseManifest runs first. It verifies the signature through SignaturePort before anything
 * is parsed, then parses the text with ParseReleaseManifest and bounds the size. It then compares
 * the signed version with the installed one through ParseVersionNumbers and CompareVersionNumbers,
 * and matches the announced size. CheckProgramBytes takes the manifest that check filled in, and
 * compares it with the downloaded bytes' length and with a SHA-256 made through DigestPort. Every
 * parser and check here writes its out-parameter only when it succeeds.
 */
#include "update/release_manifest.h"

#include <string_view>

namespace orvane {
namespace {

constexpr std::string_view kFirstLine = "orvane-release-manifest 1";
constexpr std::size_t kMaxVersionParts = 4;
constexpr std::size_t kMaxVersionDigits = 9;  // fits in 32 bits

bool IsDigit(int c) { return c >= '0' && c <= '9'; }

// Decimal digits without a leading zero (a lone "0" aside), at most `max_digits`.
bool ParseNumber(std::string_view text, std::size_t max_digits, std::uint64_t* value) {
  // The length tests come before any digit is read, so "" and "07" fail while a lone "0" passes.
  // With max_digits 19 the largest value accepted is 9,999,999,999,999,999,999, which is below
  // 2^64, so v cannot overflow.
  if (text.empty() || text.size() > max_digits || (text.size() > 1 && text[0] == '0')) return false;
  std::uint64_t v = 0;
  for (char c : text) {
    if (!IsDigit(c)) return false;
    v = v * 10 + static_cast<std::uint64_t>(c - '0');
  }
  *value = v;
  return true;
}

bool ParseVersion(std::string_view text, std::vector<std::uint32_t>* numbers) {
  std::vector<std::uint32_t> parts;
  for (;;) {
    // With no dot left, dot is npos and substr takes the rest. An empty piece, as in "1..2", "1."
    // or ".1", fails in ParseNumber.
    const std::size_t dot = text.find('.');
    std::uint64_t value = 0;
    if (!ParseNumber(text.substr(0, dot), kMaxVersionDigits, &value)) return false;
    // Nine digits top out at 999,999,999, so this cast keeps the value.
    parts.push_back(static_cast<std::uint32_t>(value));
    // The test comes after push_back, so it refuses the fifth component: "1.2.3.4.5" fails on its
    // fifth push.
    if (parts.size() > kMaxVersionParts) return false;
    if (dot == std::string_view::npos) break;
    text.remove_prefix(dot + 1);
  }
  *numbers = std::move(parts);
  return true;
}

int HexValue(char c) {
  if (IsDigit(c)) return c - '0';
  // Only lower case is accepted; 'A' gives -1 and the digest is refused.
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// "key value" with exactly one space; the value is what follows it.
bool Field(std::string_view line, std::string_view key, std::string_view* value) {
  // Requiring at least one character after the space refuses "size " with nothing after it, and it
  // keeps line[key.size()] in range.
  if (line.size() <= key.size() + 1 || line.substr(0, key.size()) != key || line[key.size()] != ' ') return false;
  *value = line.substr(key.size() + 1);
  return true;
}

}  // namespace

bool ParseReleaseManifest(const std::vector<std::uint8_t>& bytes, ReleaseManifest* manifest) {
  std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    // A last line without LF fails here. A trailing empty line instead makes a fifth line, which
    // the count test below refuses.
    if (end == std::string_view::npos) return false;  // every line ends with LF, the last too
    lines.push_back(text.substr(0, end));
    text.remove_prefix(end + 1);
  }
  // A CR before the LF stays in the line, so the first line no longer equals kFirstLine. On the
  // other lines the CR makes the digit or hex parse fail.
  if (lines.size() != 4 || lines[0] != kFirstLine) return false;
  std::string_view version, size, sha256;
  if (!Field(lines[1], "version", &version) || !Field(lines[2], "size", &size) ||
      !Field(lines[3], "sha256", &sha256))
    return false;
  ReleaseManifest parsed;
  std::vector<std::uint32_t> numbers;
  if (!ParseVersion(version, &numbers)) return false;
  // Each char becomes one wide character; ParseVersion has just limited the text to digits and
  // dots.
  parsed.version.assign(version.begin(), version.end());
  // Zero is refused here; the upper bound kMaxProgramSize is left to CheckReleaseManifest.
  if (!ParseNumber(size, 19, &parsed.size) || parsed.size == 0) return false;
  if (sha256.size() != 2 * parsed.sha256.size()) return false;
  for (std::size_t i = 0; i < parsed.sha256.size(); ++i) {
    const int high = HexValue(sha256[2 * i]), low = HexValue(sha256[2 * i + 1]);
    if (high < 0 || low < 0) return false;
    // Two hex digits make each byte, for example "a3" gives 10 << 4 | 3 = 0xA3.
    parsed.sha256[i] = static_cast<std::uint8_t>(high << 4 | low);
  }
  *manifest = std::move(parsed);
  return true;
}

bool ParseVersionNumbers(const std::wstring& text, std::vector<std::uint32_t>* numbers) {
  std::string narrow;
  for (wchar_t c : text) {
    // Anything above 0x7F fails before narrowing, so the char cast keeps each character's value.
    if (c > 0x7F) return false;
    narrow.push_back(static_cast<char>(c));
  }
  return ParseVersion(narrow, numbers);
}

int CompareVersionNumbers(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
  for (std::size_t i = 0; i < a.size() || i < b.size(); ++i) {
    // A missing component reads as 0. {3,0,6} against {3,1} first differs at index 1, where 0 < 1
    // gives -1. {1,2} against {1,2,0} gives 0.
    const std::uint32_t x = i < a.size() ? a[i] : 0, y = i < b.size() ? b[i] : 0;
    if (x != y) return x < y ? -1 : 1;
  }
  return 0;
}

DownloadFailure CheckReleaseManifest(SignaturePort* signatures, const std::vector<std::uint8_t>& manifest_bytes,
                                     const std::vector<std::uint8_t>& signature,
                                     const std::wstring& installed_version, std::uint64_t announced_size,
                                     ReleaseManifest* manifest) {
  if (manifest_bytes.empty() || signature.empty()) return DownloadFailure::SignatureMissing;
  // Nothing in the manifest is looked at before its signature holds.
  if (!signatures || !signatures->Verify(manifest_bytes, signature)) return DownloadFailure::SignatureWrong;
  ReleaseManifest parsed;
  if (!ParseReleaseManifest(manifest_bytes, &parsed)) return DownloadFailure::ManifestMalformed;
  if (parsed.size > kMaxProgramSize) return DownloadFailure::TooLarge;
  std::vector<std::uint32_t> installed, offered;
  if (!ParseVersionNumbers(installed_version, &installed)) return DownloadFailure::InstalledVersionUnknown;
  ParseVersionNumbers(parsed.version, &offered);  // the parse above has checked it
  // An equal version gives NotNewer as well, so the installed build is never offered again.
  if (CompareVersionNumbers(offered, installed) <= 0) return DownloadFailure::NotNewer;
  // announced_size is not covered by the signature. It is compared only after the version test, so
  // a manifest that is not newer reports NotNewer even when the sizes differ.
  if (parsed.size != announced_size) return DownloadFailure::SizeMismatch;
  *manifest = std::move(parsed);
  return DownloadFailure::None;
}

DownloadFailure CheckProgramBytes(DigestPort* digests, const ReleaseManifest& manifest,
                                  const std::vector<std::uint8_t>& program) {
  // Length comes first, so a short download reports WrongSize, and the hash is made only over
  // bytes of the signed length.
  if (program.size() != manifest.size) return DownloadFailure::WrongSize;
  Sha256Digest digest{};
  if (!digests || !digests->Sha256(program, &digest) || digest != manifest.sha256)
    return DownloadFailure::HashMismatch;
  return DownloadFailure::None;
}

}  // namespace orvane
