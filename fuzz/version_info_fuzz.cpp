// The version-resource reader over answers as version.dll gives them: a pointer and a length
// taken from the resource, read through the Win32 adapter's QueriedValueBytes. The raw
// resource format itself is parsed by version.dll, not by the program. The input is four
// little-endian 16-bit numbers (offset and length of the translation table, offset and length
// of every string value) followed by the version block.
//  - Nothing is read outside the block (AddressSanitizer), whatever the lengths claim.
//  - The string prefix names the last whole translation entry, as "\StringFileInfo\llllcccc\".
//  - A value is the block's text at its place up to the first null or the block's end.
#include <cstddef>
#include <cstdint>
#include <cwchar>
#include <string>
#include <vector>

#include "base/utf16.h"
#include "core/version_info.h"
#include "fuzz_support.h"
#include "platform/win32/version_value.h"

namespace {
using namespace orvane;

struct Layout {
  std::size_t table_offset, table_length, string_offset, string_length;
};

const void* At(const std::vector<std::uint8_t>& block, std::size_t offset) {
  return reinterpret_cast<const void*>(reinterpret_cast<std::uintptr_t>(block.data()) + offset);
}

// A version port whose block is the input's and whose answers point where the layout says.
class FuzzVersions : public VersionPort {
 public:
  FuzzVersions(Layout layout, std::vector<std::uint8_t> block) : layout_(layout), block_(std::move(block)) {}
  std::uint32_t InfoSize(const std::wstring&) override { return static_cast<std::uint32_t>(block_.size()); }
  bool ReadInfo(const std::wstring&, std::vector<std::uint8_t>* block) override {
    // An exact copy, so that AddressSanitizer sees any read past its end.
    *block = block_;
    return true;
  }
  bool Query(const std::vector<std::uint8_t>& block, const std::wstring& sub_block,
             std::vector<std::uint8_t>* value) override {
    queries.push_back(sub_block);
    if (sub_block == L"\\VarFileInfo\\Translation")
      return QueriedValueBytes(block, At(block, layout_.table_offset), layout_.table_length, false, value);
    return QueriedValueBytes(block, At(block, layout_.string_offset), layout_.string_length,
                             sub_block.rfind(L"\\StringFileInfo", 0) == 0, value);
  }
  std::vector<std::wstring> queries;

 private:
  Layout layout_;
  std::vector<std::uint8_t> block_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 8) return 0;
  auto number = [data](int i) { return static_cast<std::size_t>(data[2 * i] | data[2 * i + 1] << 8); };
  const Layout layout{number(0), number(1), number(2), number(3)};
  const std::vector<std::uint8_t> block(data + 8, data + size);
  FuzzVersions versions(layout, block);
  const CVersionInfo info(versions, L"C:\\fuzz.exe");

  if (block.empty()) {
    FUZZ_CHECK(!info.Valid() && info.GetProductVersion() == kNoVersionInfo);
    return 0;
  }
  FUZZ_CHECK(info.Valid());

  // The translation table as the block holds it, cut at the block's end.
  std::wstring prefix;
  if (layout.table_offset <= block.size()) {
    const std::size_t n = std::min(layout.table_length, block.size() - layout.table_offset);
    if (n >= 4) {
      const std::uint8_t* last = block.data() + layout.table_offset + (n / 4 - 1) * 4;
      wchar_t expected[64];
      std::swprintf(expected, 64, L"\\StringFileInfo\\%04x%04x\\", last[0] | last[1] << 8, last[2] | last[3] << 8);
      prefix = expected;
    }
  }
  FUZZ_CHECK(info.StringPrefix() == prefix);

  // Without a translation the names are asked for on their own, outside StringFileInfo: the
  // answer is then bytes, read as a registry string is.
  std::wstring value;
  if (layout.string_offset <= block.size()) {
    const std::uint8_t* text = block.data() + layout.string_offset;
    const std::size_t room = block.size() - layout.string_offset;
    if (prefix.empty()) {
      value = DecodeRegistryString(std::vector<std::uint8_t>(text, text + std::min(layout.string_length, room)));
    } else {
      const std::size_t units = std::min(layout.string_length, room / 2);
      std::size_t n = 0;
      while (n < units && (text[2 * n] | text[2 * n + 1]) != 0) ++n;
      value = DecodeUtf16le(text, 2 * n);
    }
  }
  versions.queries.clear();
  FUZZ_CHECK(info.GetProductVersion() == value);
  FUZZ_CHECK(info.Get(L"ReleaseDate") == value);
  FUZZ_CHECK(versions.queries.size() == 2 && versions.queries[0] == prefix + L"ProductVersion" &&
             versions.queries[1] == prefix + L"ReleaseDate");
  FUZZ_CHECK(value.find(L'\0') == std::wstring::npos);
  return 0;
}
