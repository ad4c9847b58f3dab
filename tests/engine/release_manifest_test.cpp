// The signed release manifest: its exact format, the version order, and the rules that decide
// whether a release may be installed. The digests are the environment's own (the system's
// under Wine), so the SHA-256 vectors check both adapters.
#include <gtest/gtest.h>

#include <cstdio>

#include "platform/memory/memory_signatures.h"
#include "support/test_env.h"
#include "update/release_manifest.h"

namespace orvane_test {
using namespace orvane;

namespace {

// Copies the characters as raw bytes, without a terminating zero, so an embedded zero byte stays
// part of the input.
std::vector<std::uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

// Writes each byte as two lowercase hex digits, the form the manifest's sha256 line must use: a
// 32-byte digest gives 64 characters.
std::string Hex(const Sha256Digest& digest) {
  std::string hex;
  // Two digits plus the terminating zero that snprintf always writes.
  char two[3];
  for (std::uint8_t b : digest) {
    std::snprintf(two, sizeof two, "%02x", b);
    hex += two;
  }
  return hex;
}

// Hashes through the environment's digest adapter; a failing adapter fails the calling test, but a
// string is still returned.
std::string Sha256Hex(const std::vector<std::uint8_t>& bytes) {
  Sha256Digest digest{};
  EXPECT_TRUE(TestEnv::Get().digests().Sha256(bytes, &digest));
  return Hex(digest);
}

// Builds the one accepted layout: the header line, then version, size and sha256 in this order,
// single spaces, each line ended by LF.
std::string ManifestText(const std::string& version, const std::string& size, const std::string& sha256) {
  return "orvane-release-manifest 1\nversion " + version + "\nsize " + size + "\nsha256 " + sha256 + "\n";
}

TEST(ReleaseManifestTest, Sha256MatchesTheStandardVectors) {
  struct Case {
    std::vector<std::uint8_t> input;
    const char* sha256;
  } cases[] = {
      {{}, "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {Bytes("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      {Bytes("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"),
       "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
      {std::vector<std::uint8_t>(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
  };
  for (const Case& c : cases) {
    // Traces the input size, so a failing case is identified without printing a million bytes.
    SCOPED_TRACE(c.input.size());
    EXPECT_EQ(Sha256Hex(c.input), c.sha256);
  }
  // Lengths around the padding's block boundaries: 0, 1, 2, ... as bytes.
  struct Edge {
    // Padding adds one marker byte and an 8-byte length, so 55 bytes are the most that fit one
    // 64-byte block and 56 need a second; 119 and 120 repeat that boundary one block later, and 63
    // and 64 sit at the block edge itself.
    std::size_t size;
    const char* sha256;
  } edges[] = {
      {55, "463eb28e72f82e0a96c0a4cc53690c571281131f672aa229e0d45ae59b598b59"},
      {56, "da2ae4d6b36748f2a318f23e7ab1dfdf45acdc9d049bd80e59de82a60895f562"},
      {63, "29af2686fd53374a36b0846694cc342177e428d1647515f078784d69cdb9e488"},
      {64, "fdeab9acf3710362bd2658cdc9a29e8f9c757fcf9811603a8c447cd1d9151108"},
      {119, "da18797ed7c3a777f0847f429724a2d8cd5138e6ed2895c3fa1a6d39d18f7ec6"},
      {120, "f52b23db1fbb6ded89ef42a23ce0c8922c45f25c50b568a93bf1c075420bbb7c"},
  };
  for (const Edge& e : edges) {
    SCOPED_TRACE(e.size);
    std::vector<std::uint8_t> input(e.size);
    // Byte i holds i; no size here passes 255, so nothing wraps.
    for (std::size_t i = 0; i < e.size; ++i) input[i] = static_cast<std::uint8_t>(i);
    EXPECT_EQ(Sha256Hex(input), e.sha256);
  }
}

TEST(ReleaseManifestTest, OnlyTheExactFormatParses) {
  // Any 64 lowercase hex digits are accepted; the content is never checked against a file here.
  const std::string hash(64, 'a');
  const std::string good = ManifestText("3.0.6", "1048576", hash);
  ReleaseManifest parsed;
  // ASSERT, since the checks below read fields that only mean something after a successful parse.
  ASSERT_TRUE(ParseReleaseManifest(Bytes(good), &parsed));
  EXPECT_EQ(parsed.version, L"3.0.6");
  EXPECT_EQ(parsed.size, 1048576u);
  // Rewriting the parsed digest as hex must give back the same 64 digits, so each pair of digits
  // becomes one byte, in order.
  EXPECT_EQ(Hex(parsed.sha256), hash);

  struct Case {
    const char* name;
    std::string text;
  } bad[] = {
      {"empty", ""},
      {"no line end at the end", good.substr(0, good.size() - 1)},
      {"CR LF line ends", "orvane-release-manifest 1\r\nversion 3.0.6\r\nsize 1048576\r\nsha256 " + hash + "\r\n"},
      {"a line after the last", good + "note hello\n"},
      {"a blank line at the end", good + "\n"},
      {"other format number", "orvane-release-manifest 2\nversion 3.0.6\nsize 1048576\nsha256 " + hash + "\n"},
      {"fields in another order", "orvane-release-manifest 1\nsize 1048576\nversion 3.0.6\nsha256 " + hash + "\n"},
      {"field missing", "orvane-release-manifest 1\nversion 3.0.6\nsha256 " + hash + "\n"},
      {"two spaces", ManifestText(" 3.0.6", "1048576", hash)},
      {"trailing space", ManifestText("3.0.6 ", "1048576", hash)},
      {"tab for the space", "orvane-release-manifest 1\nversion\t3.0.6\nsize 1048576\nsha256 " + hash + "\n"},
      {"key in capitals", "orvane-release-manifest 1\nVERSION 3.0.6\nsize 1048576\nsha256 " + hash + "\n"},
      {"empty version", ManifestText("", "1048576", hash)},
      {"version with a word", ManifestText("3.0.6-beta", "1048576", hash)},
      {"version with a leading zero", ManifestText("3.01.6", "1048576", hash)},
      {"version with five parts", ManifestText("1.2.3.4.5", "1048576", hash)},
      {"version ending in a dot", ManifestText("3.0.", "1048576", hash)},
      {"version part of ten digits", ManifestText("1234567890", "1048576", hash)},
      {"size zero", ManifestText("3.0.6", "0", hash)},
      {"size with a sign", ManifestText("3.0.6", "+1048576", hash)},
      {"size with a leading zero", ManifestText("3.0.6", "01048576", hash)},
      {"size of twenty digits", ManifestText("3.0.6", "10000000000000000000", hash)},
      {"hash in capitals", ManifestText("3.0.6", "1048576", std::string(64, 'A'))},
      {"hash one digit short", ManifestText("3.0.6", "1048576", std::string(63, 'a'))},
      {"hash one digit long", ManifestText("3.0.6", "1048576", std::string(65, 'a'))},
      {"hash not hexadecimal", ManifestText("3.0.6", "1048576", std::string(63, 'a') + "g")},
      {"zero byte inside", std::string(good).insert(good.find("3.0.6") + 5, 1, '\0')},
  };
  for (const Case& c : bad) {
    SCOPED_TRACE(c.name);
    // Every rejected text must leave this preset version as it was, so a failed parse does not
    // overwrite the caller's manifest.
    ReleaseManifest untouched;
    untouched.version = L"kept";
    EXPECT_FALSE(ParseReleaseManifest(Bytes(c.text), &untouched));
    EXPECT_EQ(untouched.version, L"kept");
  }
}

TEST(ReleaseManifestTest, VersionsCompareNumericallyPartByPart) {
  struct Case {
    const wchar_t *a, *b;
    int order;
  } cases[] = {
      {L"3.0.10", L"3.0.9", 1},  // not as text
      {L"3.0.9", L"3.0.10", -1},
      {L"3.0.6", L"3.0.6", 0},
      {L"1.2", L"1.2.0.0", 0},  // a missing part counts as 0
      {L"1.2.0.1", L"1.2", 1},
      {L"2", L"1.99.99.99", 1},
      {L"0.0.0.1", L"0", 1},
      {L"999999999", L"999999998", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::wstring(c.a) + L" vs " + c.b));
    // Parts are parsed into numbers first and compared as numbers, so 10 ranks above 9.
    std::vector<std::uint32_t> a, b;
    ASSERT_TRUE(ParseVersionNumbers(c.a, &a));
    ASSERT_TRUE(ParseVersionNumbers(c.b, &b));
    // Comparing both ways checks that swapping the arguments flips the sign: 3.0.10 against 3.0.9
    // gives 1 and -1, and equal versions give 0 both ways.
    EXPECT_EQ(CompareVersionNumbers(a, b), c.order);
    EXPECT_EQ(CompareVersionNumbers(b, a), -c.order);
  }
  // Reused across the rejected texts; its contents after a failed parse are not checked.
  std::vector<std::uint32_t> numbers;
  // Rejected: empty text, a text that is not a version, a trailing space, an empty part, a leading
  // dot, a comma as separator and a non-ASCII first character.
  for (const wchar_t* text : {L"", L"<no version info found>", L"3.0.6 ", L"3..6", L".3", L"3,0", L"\x0663.0"}) {
    SCOPED_TRACE(testing::PrintToString(std::wstring(text)));
    EXPECT_FALSE(ParseVersionNumbers(text, &numbers));
  }
}

// The rules from signature to content, in the order the download applies them.
TEST(ReleaseManifestTest, RulesDecideWhetherAReleaseMayBeInstalled) {
  // 5009 bytes: 5000 filler bytes and a nine-character tail, so size below is "5009".
  const std::vector<std::uint8_t> program = Bytes(std::string(5000, 'N') + "new build");
  const std::string size = std::to_string(program.size());
  const std::string hash = Sha256Hex(program);
  std::vector<std::uint8_t> tampered = program;
  // Flips one bit in the middle: the size stays the same, so only the hash can tell.
  tampered[2500] ^= 0x01;
  // One byte short of the size the manifest announces.
  const std::vector<std::uint8_t> shorter(program.begin(), program.end() - 1);
  // One byte over the limit, written out as the manifest's size field.
  const std::string too_large = std::to_string(kMaxProgramSize + 1);
  MemorySignatures signatures;

  struct Case {
    const char* name;
    std::string manifest;
    // 0x5EED is the key the checker accepts, as the good case shows; 77 stands for any other key.
    std::uint64_t key;          // the key that signs it
    std::size_t cut_signature;  // bytes cut off the signature's end
    // The installed program's version text; it must parse, or the release is refused as
    // InstalledVersionUnknown.
    const wchar_t* installed;
    // The size the download announces; it must equal the manifest's size, or SizeMismatch follows.
    std::uint64_t announced;
    const std::vector<std::uint8_t>* downloaded;
    DownloadFailure expected;
  } cases[] = {
      {"good", ManifestText("3.0.6", size, hash), 0x5EED, 0, L"3.0.5", program.size(), &program,
       DownloadFailure::None},
      {"newer by a fourth part", ManifestText("3.0.5.1", size, hash), 0x5EED, 0, L"3.0.5", program.size(), &program,
       DownloadFailure::None},
      {"newer by number, not by text", ManifestText("3.0.10", size, hash), 0x5EED, 0, L"3.0.9", program.size(),
       &program, DownloadFailure::None},
      {"signed with another key", ManifestText("3.0.6", size, hash), 77, 0, L"3.0.5", program.size(), &program,
       DownloadFailure::SignatureWrong},
      {"signature cut short", ManifestText("3.0.6", size, hash), 0x5EED, 1, L"3.0.5", program.size(), &program,
       DownloadFailure::SignatureWrong},
      {"no signature", ManifestText("3.0.6", size, hash), 0x5EED, 64, L"3.0.5", program.size(), &program,
       DownloadFailure::SignatureMissing},
      {"no manifest", "", 0x5EED, 0, L"3.0.5", program.size(), &program, DownloadFailure::SignatureMissing},
      {"older", ManifestText("3.0.4", size, hash), 0x5EED, 0, L"3.0.5", program.size(), &program,
       DownloadFailure::NotNewer},
      {"older by number, newer by text", ManifestText("3.0.9", size, hash), 0x5EED, 0, L"3.0.10", program.size(),
       &program, DownloadFailure::NotNewer},
      {"same", ManifestText("3.0.5", size, hash), 0x5EED, 0, L"3.0.5", program.size(), &program,
       DownloadFailure::NotNewer},
      {"same with fewer parts", ManifestText("3.0.5", size, hash), 0x5EED, 0, L"3.0.5.0", program.size(), &program,
       DownloadFailure::NotNewer},
      {"installed version unreadable", ManifestText("3.0.6", size, hash), 0x5EED, 0, L"<no version info found>",
       program.size(), &program, DownloadFailure::InstalledVersionUnknown},
      {"malformed but signed", ManifestText("3.0.6", size, hash) + "extra\n", 0x5EED, 0, L"3.0.5", program.size(),
       &program, DownloadFailure::ManifestMalformed},
      {"oversized", ManifestText("3.0.6", too_large, hash), 0x5EED, 0, L"3.0.5", kMaxProgramSize + 1, &program,
       DownloadFailure::TooLarge},
      {"announced size differs", ManifestText("3.0.6", size, hash), 0x5EED, 0, L"3.0.5", program.size() - 1,
       &program, DownloadFailure::SizeMismatch},
      {"wrong size downloaded", ManifestText("3.0.6", size, hash), 0x5EED, 0, L"3.0.5", program.size(), &shorter,
       DownloadFailure::WrongSize},
      {"wrong hash", ManifestText("3.0.6", size, hash), 0x5EED, 0, L"3.0.5", program.size(), &tampered,
       DownloadFailure::HashMismatch},
  };
  // Only a manifest that passes every manifest rule reaches the byte check, so each case yields
  // the first rule it breaks.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<std::uint8_t> text = Bytes(c.manifest);
    // An empty manifest text is still signed here, yet comes out as SignatureMissing, so empty
    // text counts as no signed manifest at all.
    std::vector<std::uint8_t> signature = MemorySignatures::Sign(text, c.key);
    // Cutting one byte gives SignatureWrong, while the 64 bytes cut in the no-signature case are
    // expected to count as SignatureMissing.
    signature.resize(signature.size() - c.cut_signature);
    ReleaseManifest manifest;
    // Fills manifest on success; the byte check below reads the size and hash from it.
    DownloadFailure got =
        CheckReleaseManifest(&signatures, text, signature, c.installed, c.announced, &manifest);
    // The shorter download breaks the size rule and the flipped bit the hash rule, so the two come
    // out as WrongSize and HashMismatch.
    if (got == DownloadFailure::None) got = CheckProgramBytes(&TestEnv::Get().digests(), manifest, *c.downloaded);
    EXPECT_EQ(got, c.expected);
    // Every refusal has its sentence.
    EXPECT_NE(std::wstring(DownloadFailureText(got)), L"");
  }
  // Without a signature check nothing is ever accepted; without digests no content is.
  const std::vector<std::uint8_t> text = Bytes(ManifestText("3.0.6", size, hash));
  ReleaseManifest manifest;
  // Sign without a key gives a signature the real checker accepts, as the next call shows; the
  // null checker still refuses it.
  EXPECT_EQ(CheckReleaseManifest(nullptr, text, MemorySignatures::Sign(text), L"3.0.5", program.size(), &manifest),
            DownloadFailure::SignatureWrong);
  // ASSERT, since this call fills manifest for the digest check below.
  ASSERT_EQ(CheckReleaseManifest(&signatures, text, MemorySignatures::Sign(text), L"3.0.5", program.size(), &manifest),
            DownloadFailure::None);
  // The bytes match the manifest, yet with no digest adapter they are refused as HashMismatch.
  EXPECT_EQ(CheckProgramBytes(nullptr, manifest, program), DownloadFailure::HashMismatch);
}

}  // namespace
}  // namespace orvane_test
