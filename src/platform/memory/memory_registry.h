#pragma once
// An in-memory registry that answers like advapi32: case-insensitive key and value names,
// subkeys enumerated in sorted order, values in insertion order, buffer limits honoured.
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/text.h"
#include "platform/registry_port.h"

namespace orvane {

class MemoryRegistry : public RegistryPort {
 public:
  MemoryRegistry();
  ~MemoryRegistry() override;

  Status OpenKey(RegKeyHandle root, const std::wstring& path, RegAccess access,
                 RegKeyHandle* key) override;
  Status CreateKey(RegKeyHandle root, const std::wstring& path, RegKeyHandle* key) override;
  void CloseKey(RegKeyHandle key) override;
  Status QueryInfo(RegKeyHandle key, std::uint32_t* subkeys, std::uint32_t* values) override;
  Status EnumKey(RegKeyHandle key, std::uint32_t index, std::size_t max_chars,
                 std::wstring* name) override;
  Status EnumValue(RegKeyHandle key, std::uint32_t index, std::size_t max_chars,
                   std::wstring* name, std::uint32_t* type) override;
  Status QueryValue(RegKeyHandle key, const std::wstring& name, std::size_t max_bytes,
                    std::uint32_t* type, std::vector<std::uint8_t>* data) override;
  Status SetValue(RegKeyHandle key, const std::wstring& name, std::uint32_t type,
                  const std::vector<std::uint8_t>& data) override;
  Status DeleteValue(RegKeyHandle key, const std::wstring& name) override;
  Status DeleteKey(RegKeyHandle root, const std::wstring& path) override;

  // Makes a key answer "access denied" to every open, as a protected key does.
  void DenyAccess(RegKeyHandle root, const std::wstring& path);
  std::size_t OpenHandleCount() const;
  // Asked before every change with the value name (values) or the key path (keys); a change
  // it refuses fails with kAccessDenied and leaves everything as it was.
  using MutationGate = std::function<bool(const std::wstring& target)>;
  void SetMutationGate(MutationGate gate);

 private:
  struct Node;
  struct Value {
    std::wstring name;
    std::uint32_t type;
    std::vector<std::uint8_t> data;
  };
  struct Node {
    std::wstring name;
    std::map<std::wstring, std::shared_ptr<Node>, NoCaseOrder> children;
    // The children in enumeration order, rebuilt after a change: enumeration by index is
    // then as cheap as the platform's, also for keys with tens of thousands of subkeys.
    std::vector<Node*> child_order;
    bool child_order_stale = false;
    std::vector<Value> values;
    bool deleted = false;
    bool denied = false;
  };

  std::shared_ptr<Node> RootNode(RegKeyHandle root) const;
  std::shared_ptr<Node> Walk(RegKeyHandle root, const std::wstring& path, bool create) const;
  std::shared_ptr<Node> NodeOf(RegKeyHandle key) const;

  mutable std::mutex mutex_;
  std::map<RegKeyHandle, std::shared_ptr<Node>> roots_;
  std::unordered_map<RegKeyHandle, std::shared_ptr<Node>> handles_;
  RegKeyHandle next_handle_ = 0x1000;
  MutationGate gate_;
};

}  // namespace orvane
