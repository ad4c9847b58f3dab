#include "tools/uninstall_items.h"

#include <algorithm>
#include <cwchar>

#include "base/text.h"
#include "core/registry_key.h"
#include "core/registry_value_text.h"
#include "tools/startup_items.h"

namespace orvane {
namespace {

struct UninstallKey {
  RegKeyHandle root;
  const wchar_t* root_name;
  const wchar_t* path;
};
// Read in this order; the rows are sorted afterwards, so the order only decides ties.
constexpr UninstallKey kUninstallKeys[] = {
    {kHkeyLocalMachine, L"HKEY_LOCAL_MACHINE",
     L"Software\\Microsoft\\Windows\\CurrentVersion\\Installer\\UserData\\S-1-5-18\\Products"},
    {kHkeyLocalMachine, L"HKEY_LOCAL_MACHINE", L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall"},
    {kHkeyCurrentUser, L"HKEY_CURRENT_USER", L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall"},
};

// The values of a program key that the list uses, by their upper-cased names.
enum class Field { Uninstall, Name, Size, Publisher, InstallDate, SystemComponent };
struct FieldName {
  const wchar_t* value_name;
  Field field;
};
constexpr FieldName kFields[] = {
    {L"UNINSTALLSTRING", Field::Uninstall},   {L"DISPLAYNAME", Field::Name},
    {L"ESTIMATEDSIZE", Field::Size},          {L"PUBLISHER", Field::Publisher},
    {L"INSTALLDATE", Field::InstallDate},     {L"SYSTEMCOMPONENT", Field::SystemComponent},
};

struct Collected {
  std::wstring uninstall, name, size, publisher, install_date, system_component;
  std::wstring& Of(Field f) {
    switch (f) {
      case Field::Uninstall: return uninstall;
      case Field::Name: return name;
      case Field::Size: return size;
      case Field::Publisher: return publisher;
      case Field::InstallDate: return install_date;
      case Field::SystemComponent: return system_component;
    }
    return name;
  }
};

// One program key's values: a run of items under the same root and key. The root counts
// too, so that a machine-wide program and a per-user one of the same key name, read one
// after the other, stay two programs.
bool SameProgram(const CRegistryItem& a, const CRegistryItem& b) { return a.RootKey == b.RootKey && a.SubKey == b.SubKey; }

bool IsUpdateOrPatchKey(const std::wstring& sub_key) {
  return sub_key.find(L"}.") != std::wstring::npos || sub_key.find(L"}_") != std::wstring::npos;
}

std::wstring LastPart(const std::wstring& sub_key) {
  const std::size_t slash = sub_key.rfind(L'\\');
  return slash == std::wstring::npos ? sub_key : sub_key.substr(slash + 1);
}

}  // namespace

CRegistryItemListEx ReadUninstallItems(RegistryPort& reg) {
  CRegistryItemListEx list;
  for (const UninstallKey& k : kUninstallKeys) {
    RegistryKey key;
    if (key.Open(reg, k.root, k.path, RegAccess::Read) != kOk) continue;
    std::uint32_t subkeys = 0, values = 0;
    if (key.Counts(&subkeys, &values) != kOk) continue;
    std::wstring name;
    for (std::uint32_t index = 0; index < subkeys; ++index) {
      if (key.SubkeyName(index, &name) != kOk) continue;
      ReadKeyValues(reg, k.root, k.root_name, std::wstring(k.path) + L"\\" + name, RegAccess::Read, list);
    }
  }
  return list;
}

std::wstring UninstallSizeText(const std::wstring& kilobytes) {
  // A DWORD reads back as signed decimal; a size above 2 GB of kilobytes is still a size.
  std::uint32_t number = 0;
  const float kb = ReadDwordText(kilobytes, &number) ? static_cast<float>(number)
                                                     : static_cast<float>(ReadDecimal(kilobytes));
  wchar_t text[64];
  std::swprintf(text, 64, L"%.2f MB", static_cast<double>(kb / 1024.0f));
  return text;
}

std::vector<UninstallProgram> UninstallPrograms(const CRegistryItemListEx& items) {
  std::vector<UninstallProgram> programs;
  for (std::size_t first = 0; first < items.size();) {
    std::size_t end = first + 1;
    while (end < items.size() && SameProgram(items[end], items[first])) ++end;
    const CRegistryItem& head = items[first];
    const std::size_t group_first = first;
    first = end;
    if (IsUpdateOrPatchKey(head.SubKey)) continue;

    Collected c;
    for (std::size_t i = group_first; i < end; ++i) {
      const std::wstring upper = ToUpper(items[i].ValueName);
      for (const FieldName& f : kFields)
        if (upper == f.value_name) c.Of(f.field) = items[i].ValueData;
    }
    if (c.system_component == L"1") continue;
    UninstallProgram p;
    p.key_name = LastPart(head.SubKey);
    p.name = c.name.empty() ? p.key_name : c.name;
    if (c.size.empty() && p.name.empty() && c.publisher.empty() && c.uninstall.empty()) continue;
    if (!c.size.empty()) p.size = UninstallSizeText(c.size);
    if (!p.name.empty() && p.name[0] == L'{') continue;
    p.publisher = c.publisher;
    p.uninstall = c.uninstall;
    p.location = head.SubKey;
    p.root_name = head.RootKeyName;
    programs.push_back(std::move(p));
  }
  std::stable_sort(programs.begin(), programs.end(), [](const UninstallProgram& a, const UninstallProgram& b) {
    return CompareNoCase(a.name, b.name) < 0;
  });
  return programs;
}

}  // namespace orvane
