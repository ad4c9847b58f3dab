/*
 * Finds COM class registrations under CLSID of the scan's root key whose AppID value, or whose
 * TypeLib subkey's unnamed value, names a key missing from HKEY_CLASSES_ROOT. ForEachClass
 * enumerates the class subkeys, reports progress for each one and stops once the scan is no longer
 * running. Each check passes it a lambda that reads the reference; when the target key is absent,
 * AddMissingRegistration records a string-value problem at the class.
 */
#include "scan/activex_checks.h"

#include <functional>
#include <string>

#include "core/registry_access.h"
#include "core/registry_key.h"
#include "scan/error.h"

namespace orvane {

const wchar_t kMissingAppIdTitle[] = L"Missing AppID or CLSID.";
const wchar_t kMissingTypeLibTitle[] = L"Missing Typelib or CLSID.";

namespace {

const wchar_t kClassesKey[] = L"CLSID";

// Visits every class key name under "CLSID" while the scan runs, after reporting it.
void ForEachClass(CScanContext& context, RegistryPort& reg,
                  const std::function<void(const RegistryKey& classes, const std::wstring& name)>& visit) {
  RegistryKey classes;
  if (classes.Open(reg, context.RootKey, kClassesKey, RegAccess::Read) != kOk) return;
  std::uint32_t subkeys = 0, values = 0;
  classes.Counts(&subkeys, &values);
  std::wstring name;
  // Bounded by the subkey count read once before the loop. A name that cannot be read at its index
  // is skipped.
  for (std::uint32_t index = 0; index < subkeys && context.IsRunning(); ++index) {
    if (classes.SubkeyName(index, &name) != kOk) continue;
    context.ReportProgress(std::wstring(kClassesKey) + L"\\" + name);
    visit(classes, name);
  }
}

void AddMissingRegistration(CScanContext& context, const std::wstring& sub_key,
                            const std::wstring& value_name, const std::wstring& identifier,
                            const wchar_t* title) {
  CRegistryItem item;
  item.ValueType = static_cast<std::int32_t>(kRegSz);
  item.RootKey = context.RootKey;
  item.RootKeyName = context.RootKeyName;
  item.SubKey = sub_key;
  item.ValueName = value_name;
  item.ValueData = identifier;
  // The message names HKEY_CLASSES_ROOT with the subkey, whichever root the context scans.
  context.AddError(L"The key HKEY_CLASSES_ROOT\\" + sub_key + L" points to a missing CLSID " + identifier,
                   title, item, L"", static_cast<std::int32_t>(ErrorType::RegistryValue));
}

}  // namespace

void ActiveXAppIdCheck(CScanContext& context, RegistryPort& reg) {
  ForEachClass(context, reg, [&](const RegistryKey& classes, const std::wstring& name) {
    const std::wstring app_id = ReadRegistryString(reg, classes.Handle(), name, L"AppID");
    // An empty or absent AppID value holds no reference and is skipped.
    if (app_id.empty() || RegistryKeyExists(reg, kHkeyClassesRoot, L"AppID\\" + app_id)) return;
    AddMissingRegistration(context, std::wstring(kClassesKey) + L"\\" + name, L"AppID", app_id,
                           kMissingAppIdTitle);
  });
}

void ActiveXTypeLibCheck(CScanContext& context, RegistryPort& reg) {
  ForEachClass(context, reg, [&](const RegistryKey& classes, const std::wstring& name) {
    RegistryKey type_lib;
    if (type_lib.Open(reg, classes.Handle(), name + L"\\TypeLib", RegAccess::Read) != kOk) return;
    const std::wstring library = type_lib.ReadText(L"");
    // Without an identifier the class names no type library that could be missing.
    if (library.empty() || RegistryKeyExists(reg, kHkeyClassesRoot, L"TypeLib\\" + library)) return;
    // The problem points at the TypeLib subkey's unnamed value, which holds the identifier.
    AddMissingRegistration(context, std::wstring(kClassesKey) + L"\\" + name + L"\\TypeLib", L"", library,
                           kMissingTypeLibTitle);
  });
}

}  // namespace orvane
