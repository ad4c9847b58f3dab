/*
 * Holds the registry as a tree of shared Nodes under four predefined roots. OpenKey and CreateKey
 * store a shared_ptr to the key's node in handles_ under a fresh number. Every call that takes a
 * key resolves it through RootNode, which accepts a predefined root or an open handle. Deleting a
 * key marks its node deleted, so handles still open on it stop resolving. A mutation gate may veto
 * new keys, value writes and deletions; it is passed the path or the value name. Value names are
 * compared with EqualsNoCase.
 */
#include "platform/memory/memory_registry.h"

#include "base/text.h"

namespace orvane {

// The four roots exist from construction; every other handle comes from OpenKey or CreateKey.
MemoryRegistry::MemoryRegistry() {
  for (RegKeyHandle r : {kHkeyClassesRoot, kHkeyCurrentUser, kHkeyLocalMachine, kHkeyUsers})
    roots_[r] = std::make_shared<Node>();
}

MemoryRegistry::~MemoryRegistry() = default;

std::shared_ptr<MemoryRegistry::Node> MemoryRegistry::RootNode(RegKeyHandle root) const {
  auto it = roots_.find(root);
  if (it != roots_.end()) return it->second;
  return NodeOf(root);
}

// A handle whose node was deleted gives nullptr, and callers then report kInvalidHandle.
std::shared_ptr<MemoryRegistry::Node> MemoryRegistry::NodeOf(RegKeyHandle key) const {
  auto it = handles_.find(key);
  if (it == handles_.end() || it->second->deleted) return nullptr;
  return it->second;
}

std::shared_ptr<MemoryRegistry::Node> MemoryRegistry::Walk(RegKeyHandle root, const std::wstring& path,
                                                           bool create) const {
  std::shared_ptr<Node> node = RootNode(root);
  if (!node) return nullptr;
  // Splits the path at backslashes and skips empty parts, so "" names the root itself and "A\\\\B"
  // walks like "A\\B". For "Software\\X" (10 characters) the parts are "Software" (start becomes
  // 9) and "X" (start becomes 11, past the end), which ends the loop.
  std::size_t start = 0;
  while (start <= path.size() && node) {
    std::size_t slash = path.find(L'\\', start);
    std::wstring part = path.substr(start, slash == std::wstring::npos ? std::wstring::npos : slash - start);
    start = slash == std::wstring::npos ? path.size() + 1 : slash + 1;
    if (part.empty()) continue;
    auto it = node->children.find(part);
    if (it == node->children.end()) {
      if (!create) return nullptr;
      auto child = std::make_shared<Node>();
      child->name = part;
      node->children[part] = child;
      // Marking the order stale makes EnumKey rebuild its index list before the next lookup.
      node->child_order_stale = true;
      node = child;
    } else {
      node = it->second;
    }
  }
  return node;
}

Status MemoryRegistry::OpenKey(RegKeyHandle root, const std::wstring& path, RegAccess,
                               RegKeyHandle* key) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (!RootNode(root)) return kInvalidHandle;
  auto node = Walk(root, path, false);
  if (!node) return kFileNotFound;
  if (node->denied) return kAccessDenied;
  // Every open makes a new handle, even for the same key, and each must be closed with CloseKey;
  // OpenHandleCount counts them. The requested access is ignored; only the denied flag refuses.
  RegKeyHandle h = next_handle_++;
  handles_[h] = node;
  *key = h;
  return kOk;
}

Status MemoryRegistry::CreateKey(RegKeyHandle root, const std::wstring& path, RegKeyHandle* key) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (!RootNode(root)) return kInvalidHandle;
  // The gate is asked only when the key does not exist yet, and it gets the path without the root,
  // so reopening an existing key never consults it.
  if (gate_ && !Walk(root, path, false) && !gate_(path)) return kAccessDenied;
  auto node = Walk(root, path, true);
  // A key marked by DenyAccess refuses, and no handle is made for it.
  if (node->denied) return kAccessDenied;
  RegKeyHandle h = next_handle_++;
  handles_[h] = node;
  *key = h;
  return kOk;
}

void MemoryRegistry::CloseKey(RegKeyHandle key) {
  std::lock_guard<std::mutex> lock(mutex_);
  // Erasing an unknown handle does nothing.
  handles_.erase(key);
}

Status MemoryRegistry::QueryInfo(RegKeyHandle key, std::uint32_t* subkeys, std::uint32_t* values) {
  std::lock_guard<std::mutex> lock(mutex_);
  // Goes through RootNode, so predefined roots can be queried without opening them first.
  auto node = RootNode(key);
  if (!node) return kInvalidHandle;
  *subkeys = static_cast<std::uint32_t>(node->children.size());
  *values = static_cast<std::uint32_t>(node->values.size());
  return kOk;
}

Status MemoryRegistry::EnumKey(RegKeyHandle key, std::uint32_t index, std::size_t max_chars,
                               std::wstring* name) {
  std::lock_guard<std::mutex> lock(mutex_);
  auto node = RootNode(key);
  if (!node) return kInvalidHandle;
  if (index >= node->children.size()) return kNoMoreItems;
  // child_order is a flat list of raw pointers in the children map's order, so each index lookup
  // is direct. It is rebuilt whenever children changed, which keeps the pointers in step with the
  // shared_ptrs the map holds.
  if (node->child_order_stale || node->child_order.size() != node->children.size()) {
    node->child_order.clear();
    for (const auto& child : node->children) node->child_order.push_back(child.second.get());
    node->child_order_stale = false;
  }
  const Node* child = node->child_order[index];
  // max_chars counts a terminating null: a five-character name needs max_chars of at least 6,
  // otherwise the call returns kMoreData.
  if (child->name.size() + 1 > max_chars) return kMoreData;
  *name = child->name;
  return kOk;
}

Status MemoryRegistry::EnumValue(RegKeyHandle key, std::uint32_t index, std::size_t max_chars,
                                 std::wstring* name, std::uint32_t* type) {
  std::lock_guard<std::mutex> lock(mutex_);
  auto node = RootNode(key);
  if (!node) return kInvalidHandle;
  if (index >= node->values.size()) return kNoMoreItems;
  // Values keep the order in which SetValue first added them; a deletion shifts the later values
  // down one index.
  const Value& v = node->values[index];
  if (v.name.size() + 1 > max_chars) return kMoreData;
  *name = v.name;
  if (type) *type = v.type;
  return kOk;
}

Status MemoryRegistry::QueryValue(RegKeyHandle key, const std::wstring& name, std::size_t max_bytes,
                                  std::uint32_t* type, std::vector<std::uint8_t>* data) {
  std::lock_guard<std::mutex> lock(mutex_);
  auto node = RootNode(key);
  if (!node) return kInvalidHandle;
  for (const Value& v : node->values) {
    if (!EqualsNoCase(v.name, name)) continue;
    // When the buffer is too small, the call returns kMoreData and leaves type and data untouched.
    if (v.data.size() > max_bytes) return kMoreData;
    if (type) *type = v.type;
    if (data) *data = v.data;
    return kOk;
  }
  return kFileNotFound;
}

Status MemoryRegistry::SetValue(RegKeyHandle key, const std::wstring& name, std::uint32_t type,
                                const std::vector<std::uint8_t>& data) {
  std::lock_guard<std::mutex> lock(mutex_);
  auto node = RootNode(key);
  if (!node) return kInvalidHandle;
  // The gate gets the value name, not the key path, and is asked even when an existing value would
  // be overwritten.
  if (gate_ && !gate_(name)) return kAccessDenied;
  for (Value& v : node->values) {
    if (EqualsNoCase(v.name, name)) {
      v.type = type;
      v.data = data;
      return kOk;
    }
  }
  node->values.push_back(Value{name, type, data});
  return kOk;
}

Status MemoryRegistry::DeleteValue(RegKeyHandle key, const std::wstring& name) {
  std::lock_guard<std::mutex> lock(mutex_);
  auto node = RootNode(key);
  if (!node) return kInvalidHandle;
  for (auto it = node->values.begin(); it != node->values.end(); ++it) {
    if (EqualsNoCase(it->name, name)) {
      // The gate is asked only after the value is found, so a missing value gives kFileNotFound
      // without consulting it.
      if (gate_ && !gate_(name)) return kAccessDenied;
      node->values.erase(it);
      return kOk;
    }
  }
  return kFileNotFound;
}

Status MemoryRegistry::DeleteKey(RegKeyHandle root, const std::wstring& path) {
  std::lock_guard<std::mutex> lock(mutex_);
  // An empty path would name the root itself, so it is refused.
  if (path.empty()) return kAccessDenied;
  std::size_t slash = path.find_last_of(L'\\');
  // Splits at the last backslash: "A\\B" has parent "A" and leaf "B"; a path with no backslash has
  // parent "", which is the root.
  std::wstring parent_path = slash == std::wstring::npos ? L"" : path.substr(0, slash);
  std::wstring leaf = slash == std::wstring::npos ? path : path.substr(slash + 1);
  auto parent = Walk(root, parent_path, false);
  if (!parent) return kFileNotFound;
  auto it = parent->children.find(leaf);
  if (it == parent->children.end()) return kFileNotFound;
  // Only keys without subkeys can be deleted; a key with subkeys, or a denied key, gives
  // kAccessDenied.
  if (it->second->denied || !it->second->children.empty()) return kAccessDenied;
  if (gate_ && !gate_(path)) return kAccessDenied;
  // The node stays alive while handles hold it, so the deleted flag is what makes NodeOf reject
  // those handles.
  it->second->deleted = true;
  parent->children.erase(it);
  parent->child_order_stale = true;
  return kOk;
}

void MemoryRegistry::DenyAccess(RegKeyHandle root, const std::wstring& path) {
  std::lock_guard<std::mutex> lock(mutex_);
  // Creates any missing keys on the way and skips the gate, since this is test set-up rather than
  // a change by the code under test.
  auto node = Walk(root, path, true);
  node->denied = true;
}

void MemoryRegistry::SetMutationGate(MutationGate gate) {
  std::lock_guard<std::mutex> lock(mutex_);
  gate_ = std::move(gate);
}

std::size_t MemoryRegistry::OpenHandleCount() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return handles_.size();
}

}  // namespace orvane
