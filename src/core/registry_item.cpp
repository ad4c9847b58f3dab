/*
 * Name tables that convert between the textual root and value-type names carried by problems and
 * repairs and their numbers. Lookups scan the small tables with exact, case-sensitive comparison.
 * Name-to-number lookups fall back to HKEY_LOCAL_MACHINE and REG_SZ, and number-to-name lookups
 * fall back to "" for roots and "REG_SZ" for types.
 */
#include "core/registry_item.h"

namespace orvane {
namespace {

struct RootName {
  const wchar_t* name;
  std::uint32_t root;
};
// The numbers are the Windows predefined HKEY values.
constexpr RootName kRootNames[] = {
    {L"HKEY_LOCAL_MACHINE", 0x80000002u},
    {L"HKEY_CURRENT_USER", 0x80000001u},
    {L"HKEY_CLASSES_ROOT", 0x80000000u},
    {L"HKEY_USERS", 0x80000003u},
};

struct TypeName {
  const wchar_t* name;
  std::int32_t type;
};
constexpr TypeName kTypeNames[] = {
    {L"REG_SZ", 1},
    {L"REG_DWORD", 4},
    {L"REG_EXPAND_SZ", 2},
    // Their data is carried as hexadecimal bytes (core/registry_value_text.h).
    {L"REG_BINARY", 3},
    {L"REG_MULTI_SZ", 7},
    {L"REG_QWORD", 11},
};

}  // namespace

std::uint32_t RootKeyFromName(std::wstring_view name) {
  for (const auto& row : kRootNames)
    if (name == row.name) return row.root;
  // A misspelled root silently reads as HKEY_LOCAL_MACHINE; IsRootKeyName lets a caller check
  // first.
  return 0x80000002u;
}

std::wstring RootKeyName(std::uint32_t root) {
  for (const auto& row : kRootNames)
    if (root == row.root) return row.name;
  // An unknown number gives "" rather than a fallback name.
  return L"";
}

bool IsRootKeyName(std::wstring_view name) {
  for (const auto& row : kRootNames)
    if (name == row.name) return true;
  return false;
}

std::int32_t ValueTypeFromName(std::wstring_view name) {
  for (const auto& row : kTypeNames)
    if (name == row.name) return row.type;
  // 1 is REG_SZ.
  return 1;
}

bool IsValueTypeName(std::wstring_view name) {
  for (const auto& row : kTypeNames)
    if (name == row.name) return true;
  return false;
}

std::wstring ValueTypeName(std::int32_t type) {
  for (const auto& row : kTypeNames)
    if (type == row.type) return row.name;
  // Any unlisted type prints as REG_SZ, including 0, which is CRegistryItem's default ValueType.
  return L"REG_SZ";
}

}  // namespace orvane
