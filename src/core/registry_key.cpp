/*
 * RegistryKey holds at most one open handle from a RegistryPort. Open and Create replace it only
 * after the port succeeds, so a failed call leaves an earlier handle usable. Queries return
 * kInvalidHandle when no handle is open. Close releases the handle through the port that opened
 * it.
 */
#include "core/registry_key.h"

#include "base/utf16.h"

namespace orvane {

Status RegistryKey::Open(RegistryPort& port, RegKeyHandle root, const std::wstring& path,
                         RegAccess access) {
  RegKeyHandle handle = 0;
  Status status = port.OpenKey(root, path, access, &handle);
  if (status != kOk) return status;
  // The old handle is closed only now, after the new one opened.
  Close();
  port_ = &port;
  handle_ = handle;
  return kOk;
}

Status RegistryKey::Create(RegistryPort& port, RegKeyHandle root, const std::wstring& path) {
  RegKeyHandle handle = 0;
  Status status = port.CreateKey(root, path, &handle);
  if (status != kOk) return status;
  Close();
  port_ = &port;
  handle_ = handle;
  return kOk;
}

void RegistryKey::Close() {
  // port_ stays set after Close; the next Open or Create replaces it.
  if (handle_ != 0 && port_ != nullptr) port_->CloseKey(handle_);
  handle_ = 0;
}

Status RegistryKey::Counts(std::uint32_t* subkeys, std::uint32_t* values) const {
  std::uint32_t s = 0, v = 0;
  Status status = handle_ ? port_->QueryInfo(handle_, &s, &v) : kInvalidHandle;
  // On failure both counts read as zero, so a loop bounded by them does nothing.
  if (status != kOk) s = v = 0;
  if (subkeys) *subkeys = s;
  if (values) *values = v;
  return status;
}

Status RegistryKey::SubkeyName(std::uint32_t index, std::wstring* name) const {
  if (!handle_) return kInvalidHandle;
  // Names are fetched with a buffer of kNameBufferChars characters.
  return port_->EnumKey(handle_, index, kNameBufferChars, name);
}

Status RegistryKey::ValueNameAt(std::uint32_t index, std::wstring* name, std::uint32_t* type) const {
  if (!handle_) return kInvalidHandle;
  return port_->EnumValue(handle_, index, kNameBufferChars, name, type);
}

Status RegistryKey::ReadRaw(const std::wstring& name, std::size_t max_bytes, std::uint32_t* type,
                            std::vector<std::uint8_t>* data) const {
  if (!handle_) return kInvalidHandle;
  return port_->QueryValue(handle_, name, max_bytes, type, data);
}

std::wstring RegistryKey::ReadText(const std::wstring& name) const {
  std::uint32_t type = 0;
  std::vector<std::uint8_t> data;
  // The type is not checked, so any value's data is decoded as a string. A missing or unreadable
  // value reads as "", the same as an empty string.
  if (ReadRaw(name, kDataBufferBytes, &type, &data) != kOk) return L"";
  return DecodeRegistryString(data);
}

}  // namespace orvane
