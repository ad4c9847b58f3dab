#include "scan/value_walk.h"

#include "base/utf16.h"
#include "core/registry_value_text.h"

namespace orvane {
namespace {

bool Wanted(ValueTypes types, std::uint32_t type) {
  switch (types) {
    case ValueTypes::Strings: return type == kRegSz || type == kRegExpandSz;
    case ValueTypes::Dwords: return type == kRegDword;
    case ValueTypes::Any: return true;
  }
  return false;
}

}  // namespace

std::wstring ValueDataText(std::uint32_t type, const std::vector<std::uint8_t>& data) {
  if (type == kRegDword) {
    // Read into a zeroed four-byte buffer: shorter data reads as its low bytes.
    std::uint32_t number = 0;
    for (std::size_t i = 0; i < data.size() && i < 4; ++i) number |= std::uint32_t(data[i]) << (8 * i);
    return DwordText(number);
  }
  if (data.size() % 2 == 0) return DecodeRegistryString(data);
  // An odd last byte pairs with the zeroed rest of the buffer.
  std::vector<std::uint8_t> even(data);
  even.push_back(0);
  return DecodeRegistryString(even);
}

void WalkValues(CScanContext& context, const RegistryKey& key, const std::wstring& key_path,
                ValueTypes types, const std::function<void(CRegistryItem&, const std::wstring&)>& visit) {
  std::uint32_t subkeys = 0, values = 0;
  if (key.Counts(&subkeys, &values) != kOk) return;
  CRegistryItem item;
  item.RootKey = context.RootKey;
  item.RootKeyName = context.RootKeyName;
  item.SubKey = key_path;
  const std::wstring key_prefix = key_path + L"\\";
  std::wstring name, progress, text;
  std::vector<std::uint8_t> data;
  for (std::uint32_t index = 0; index < values && context.IsRunning(); ++index) {
    std::uint32_t type = kRegSz;
    if (key.ValueNameAt(index, &name, &type) != kOk) continue;
    progress.assign(key_prefix).append(name);
    context.ReportProgress(progress);
    if (!Wanted(types, type)) continue;
    std::uint32_t read_type = 0;
    if (key.ReadRaw(name, kValueDataLimit, &read_type, &data) != kOk) continue;
    item.ValueType = static_cast<std::int32_t>(type);
    item.ValueName = name;
    if (CarriesBytesAsHex(item.ValueType)) {
      // Only the bytes themselves bring such a value back; the checkers read them as text.
      text = ValueDataText(type, data);
      item.ValueData = HexBytesText(data);
      visit(item, text);
    } else {
      item.ValueData = ValueDataText(type, data);
      visit(item, item.ValueData);
    }
  }
}

}  // namespace orvane
