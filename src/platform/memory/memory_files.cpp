/*
 * Simulates a Windows file system in memory. Each drive in drives_ roots a tree of shared Nodes
 * that carry folders, files, symbolic links (a target path in link), and hard links (one Node
 * under several names, counted by hard_links). Lookup walks names directly and hands over to Walk,
 * which resolves links to a bounded depth, whenever a link is crossed. Parent caches recent folder
 * lookups in known_folders_, and ForgetFolders clears that cache when nodes are removed or
 * replaced. Most public methods take the recursive mutex, so nested calls such as CreateOwnFolder
 * into CreateFolder can lock again. Free space is tracked through Reserve and Release. durable,
 * flushed and rewritten record what SimulatePowerLoss restores.
 */
#include "platform/memory/memory_files.h"

#include <algorithm>

#include "base/text.h"

namespace orvane {
namespace {

std::vector<std::wstring> PathParts(const std::wstring& path) {
  std::vector<std::wstring> parts;
  std::wstring part;
  for (wchar_t c : path) {
    if (c == L'\\' || c == L'/') {
      if (!part.empty()) parts.push_back(part);
      part.clear();
    } else {
      part.push_back(c);
    }
  }
  if (!part.empty()) parts.push_back(part);
  return parts;
}

bool IsSeparator(wchar_t c) { return c == L'\\' || c == L'/'; }

// Calls visit with each non-empty part of the path, as a view into it, until visit says stop.
template <typename Visit>
void ForEachPart(std::wstring_view path, Visit visit) {
  std::size_t start = 0;
  // Running to size inclusive visits the last part even when no separator follows it.
  for (std::size_t i = 0; i <= path.size(); ++i) {
    if (i == path.size() || IsSeparator(path[i])) {
      if (i > start && !visit(path.substr(start, i - start))) return;
      start = i + 1;
    }
  }
}

std::size_t PartCount(std::wstring_view path) {
  std::size_t count = 0;
  // The comma expression counts the part and returns true to keep going.
  ForEachPart(path, [&count](std::wstring_view) { return ++count, true; });
  return count;
}

std::wstring_view FirstPart(std::wstring_view path) {
  std::wstring_view first;
  // Returning false after the first part stops the walk; an empty path leaves an empty view.
  ForEachPart(path, [&first](std::wstring_view part) { return first = part, false; });
  return first;
}

// Windows refuses these characters in any file or folder name, before it looks for the path.
bool ValidPath(std::wstring_view path) {
  // A value below 32 rejects control characters; colons and separators pass because they belong in
  // paths.
  for (wchar_t c : path)
    if (c < 32 || c == L'<' || c == L'>' || c == L'"' || c == L'|' || c == L'?' || c == L'*') return false;
  return true;
}

}  // namespace

MemoryFiles::MemoryFiles() { AddFolder(L"C:\\"); }
MemoryFiles::~MemoryFiles() = default;

MemoryFiles::Node* MemoryFiles::Lookup(std::wstring_view path) const {
  Node* node = nullptr;
  bool found = true;
  bool linked = false;
  // The first part picks the drive and later parts step into children, with . staying put. A file
  // met before the end gives null. Once the current node is a link and another part follows, the
  // walk stops so that Walk can resolve it.
  ForEachPart(path, [&](std::wstring_view part) {
    if (node == nullptr) {
      auto d = drives_.find(part);
      node = d == drives_.end() ? nullptr : d->second.get();
    } else if (!node->link.empty()) {
      linked = true;
    } else if (!node->folder) {
      node = nullptr;
    } else if (part != L".") {
      auto it = node->children.find(part);
      node = it == node->children.end() ? nullptr : it->second.get();
    }
    found = node != nullptr;
    return found && !linked;
  });
  // Links are always followed here, including a final one: for C:\l\f, where l leads to D:\x, Walk
  // resolves D:\x\f.
  if (linked || (found && node && !node->link.empty())) return Walk(path, true).node;
  return found ? node : nullptr;
}

MemoryFiles::Walked MemoryFiles::Walk(std::wstring_view path, bool follow_last, int depth) const {
  std::vector<std::wstring_view> parts;
  ForEachPart(path, [&parts](std::wstring_view part) { return parts.push_back(part), true; });
  // depth bounds chains and cycles of links: a link leading to itself gives an empty Walked once
  // more than eight nested hops are needed.
  if (parts.empty() || depth > 8) return {};
  auto drive = drives_.find(parts[0]);
  if (drive == drives_.end()) return {};
  // The path is rebuilt from the names stored in the tree, so the result uses their spelling; a
  // link hop replaces it with the target's resolved path.
  Walked at{drive->second.get(), drive->second->name};
  for (std::size_t i = 1; i < parts.size(); ++i) {
    if (!at.node->folder) return {};
    if (parts[i] == L".") continue;
    auto it = at.node->children.find(parts[i]);
    if (it == at.node->children.end()) return {};
    at.node = it->second.get();
    at.path += L"\\" + at.node->name;
    // A link in the middle is always followed, but a final one only with follow_last, so callers
    // can act on the link itself.
    if (!at.node->link.empty() && (i + 1 < parts.size() || follow_last)) {
      at = Walk(at.node->link, true, depth + 1);
      if (at.node == nullptr) return {};
    }
  }
  // A bare drive such as C: becomes C:\.
  if (at.path.size() == 2) at.path += L'\\';  // a drive root
  return at;
}

bool MemoryFiles::ThroughLink(std::wstring_view path) const {
  Node* node = nullptr;
  bool linked = false;
  // Stops at the first missing part or link and reports whether a link, including a final one, was
  // met.
  ForEachPart(path, [&](std::wstring_view part) {
    if (node == nullptr) {
      auto d = drives_.find(part);
      node = d == drives_.end() ? nullptr : d->second.get();
    } else if (node->folder && part != L".") {
      auto it = node->children.find(part);
      node = it == node->children.end() ? nullptr : it->second.get();
    }
    linked = node != nullptr && !node->link.empty();
    return node != nullptr && !linked;
  });
  return linked;
}

MemoryFiles::Node* MemoryFiles::Parent(std::wstring_view path, std::wstring_view* leaf) const {
  std::size_t end = path.size();
  while (end > 0 && IsSeparator(path[end - 1])) --end;
  std::size_t start = end;
  while (start > 0 && !IsSeparator(path[start - 1])) --start;
  if (start == end) return nullptr;
  *leaf = path.substr(start, end - start);
  const std::wstring_view folder = path.substr(0, start);
  KnownFolder* oldest = &known_folders_[0];
  // Cache hits need the exact spelling. On a miss, the entry with the smallest use counter is
  // replaced by the new lookup.
  for (KnownFolder& known : known_folders_) {
    if (known.node != nullptr && known.path == folder) {
      known.used = ++lookups_;
      return known.node;
    }
    if (known.used < oldest->used) oldest = &known;
  }
  Node* node = Lookup(folder);
  if (node == nullptr || !node->folder) return nullptr;
  *oldest = KnownFolder{std::wstring(folder), node, ++lookups_};
  return node;
}

void MemoryFiles::ForgetFolders() const {
  // Cached Node pointers must not outlive their nodes, so every call that removes or replaces a
  // node clears them.
  for (KnownFolder& known : known_folders_) known.node = nullptr;
}

MemoryFiles::Node* MemoryFiles::MakeFolders(const std::wstring& path) {
  auto parts = PathParts(path);
  if (parts.empty()) return nullptr;
  // operator[] creates the drive the first time it is named.
  auto& drive = drives_[parts[0]];
  if (!drive) {
    drive = std::make_shared<Node>();
    drive->name = parts[0];
    drive->folder = true;
    drive->attributes = kAttrDirectory;
    drive->created = now_;
  }
  Node* node = drive.get();
  for (std::size_t i = 1; i < parts.size(); ++i) {
    auto& child = node->children[parts[i]];
    if (!child) {
      child = std::make_shared<Node>();
      child->name = parts[i];
      child->folder = true;
      child->attributes = kAttrDirectory;
      child->created = now_;
    }
    node = child.get();
    // Set-up through a link lands where the link leads, as it would on a disk.
    if (!node->link.empty()) node = MakeFolders(node->link);
  }
  return node;
}

void MemoryFiles::AddFolder(const std::wstring& path) {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  MakeFolders(path);
}

void MemoryFiles::AddFile(const std::wstring& path, const std::string& content) {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  auto parts = PathParts(path);
  std::wstring parent;
  // The parent keeps a trailing backslash: C:\a\f.txt gives C:\a\.
  for (std::size_t i = 0; i + 1 < parts.size(); ++i) parent += parts[i] + L"\\";
  Node* folder = MakeFolders(parent);
  auto file = std::make_shared<Node>();
  file->name = parts.back();
  file->attributes = kAttrArchive;
  file->created = now_;
  file->data.assign(content.begin(), content.end());
  // Setting durable to the whole content treats set-up files as already on disk, so
  // SimulatePowerLoss keeps them whole.
  file->durable = file->data.size();
  folder->children[parts.back()] = file;  // may replace a folder
  ForgetFolders();
}

void MemoryFiles::AddLink(const std::wstring& path, const std::wstring& target, bool to_folder) {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  auto parts = PathParts(path);
  std::wstring parent;
  for (std::size_t i = 0; i + 1 < parts.size(); ++i) parent += parts[i] + L"\\";
  Node* folder = MakeFolders(parent);
  auto link = std::make_shared<Node>();
  link->name = parts.back();
  link->link = target;
  link->attributes = kAttrReparsePoint | (to_folder ? kAttrDirectory : kAttrArchive);
  link->created = now_;
  folder->children[parts.back()] = link;
  ForgetFolders();
}

void MemoryFiles::RemoveLink(const std::wstring& path) {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  std::wstring_view leaf;
  Node* folder = Parent(path, &leaf);
  if (folder == nullptr) return;
  auto it = folder->children.find(leaf);
  // Only a link is removed; a file or folder with that name stays.
  if (it != folder->children.end() && !it->second->link.empty()) folder->children.erase(it);
  ForgetFolders();
}

void MemoryFiles::AddHardLink(const std::wstring& path, const std::wstring& existing) {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  std::wstring_view leaf;
  Node* folder = Parent(path, &leaf);
  Node* target = Lookup(existing);
  if (folder == nullptr || target == nullptr || target->folder) return;
  std::wstring_view existing_leaf;
  Node* existing_folder = Parent(existing, &existing_leaf);
  ++target->hard_links;
  // The new name maps to the very same shared Node, so writes through either name are seen by
  // both.
  folder->children[std::wstring(leaf)] = existing_folder->children.find(existing_leaf)->second;
}

void MemoryFiles::SetOwnedByUser(const std::wstring& path) {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  // Without following the final link, a path ending in a link marks the link node itself.
  if (Node* node = Walk(path, false).node) node->user_owned = true;
}

// Only folders made by CreateOwnFolder carry access, so the result is false for any other path.
bool MemoryFiles::OwnFolderAccess(const std::wstring& path, FolderAccess* access) const {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  Node* node = Walk(path, false).node;
  if (node == nullptr || !node->own_folder) return false;
  *access = node->access;
  return true;
}

void MemoryFiles::SetTime(std::int64_t seconds) {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  now_ = seconds;
}

void MemoryFiles::SetFreeSpace(std::int64_t bytes) {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  free_space_ = bytes;
}

void MemoryFiles::SetMutationGate(MutationGate gate) {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  gate_ = std::move(gate);
}

std::size_t MemoryFiles::Reserve(std::size_t wanted) {
  // A negative free_space_ means unlimited space. Otherwise at most what is left is granted: with
  // 10 free and 25 wanted, 10 is granted and 0 remains.
  if (free_space_ < 0) return wanted;
  std::size_t granted = std::min<std::size_t>(wanted, static_cast<std::size_t>(free_space_));
  free_space_ -= static_cast<std::int64_t>(granted);
  return granted;
}

void MemoryFiles::Release(std::size_t bytes) {
  if (free_space_ >= 0) free_space_ += static_cast<std::int64_t>(bytes);
}

void MemoryFiles::RevertUnflushed(Node& node) {
  if (!node.folder) {
    // A rewritten file goes back to the bytes kept aside at its first rewrite; an appended-only
    // file is cut back to durable, so durable 100 with 50 appended returns to 100.
    if (node.rewritten) node.data = node.flushed;
    else node.data.resize(std::min(node.durable, node.data.size()));
    node.rewritten = false;
    node.flushed.clear();
    // Afterwards everything counts as flushed, so a hard-linked node visited again under another
    // name is left unchanged.
    node.durable = node.data.size();
  }
  for (auto& [name, child] : node.children) RevertUnflushed(*child);
}

void MemoryFiles::SimulatePowerLoss() {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  for (auto& [name, drive] : drives_) RevertUnflushed(*drive);
}

void MemoryFiles::SetEnvironment(const std::wstring& name, const std::wstring& value) {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  environment_[name] = value;
}

void MemoryFiles::Lock(const std::wstring& path, bool locked) {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  if (auto node = Lookup(path)) node->locked = locked;
}

bool MemoryFiles::Exists(const std::wstring& path) {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  return Lookup(path) != nullptr;
}

bool MemoryFiles::HasContent(const std::wstring& path, const std::vector<std::uint8_t>& bytes) const {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  auto node = Lookup(path);
  // The result is false for folders and for missing paths.
  return node && !node->folder && node->data == bytes;
}

bool MemoryFiles::Find(const std::wstring& pattern, const std::function<bool(const FindEntry&)>& visit) {
  std::vector<FindEntry> entries;
  {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    // The folder part keeps its trailing separator and the mask is everything after it.
    std::size_t slash = pattern.find_last_of(L"\\/");
    if (slash == std::wstring::npos) return false;
    std::wstring folder_path = pattern.substr(0, slash + 1);
    std::wstring mask = pattern.substr(slash + 1);
    if (mask.empty()) return false;  // "C:\dir\" matches nothing, as on Windows
    auto folder = Lookup(folder_path);
    if (!folder || !folder->folder) return false;
    // A drive root has one part, and like Windows it lists no . or .. entries.
    bool is_root = PartCount(folder_path) == 1;
    if (!is_root) {
      for (const wchar_t* dot : {L".", L".."})
        if (MatchesPattern(dot, mask)) entries.push_back(FindEntry{dot, kAttrDirectory, 0});
    }
    for (const auto& [name, node] : folder->children)
      if (MatchesPattern(node->name, mask))
        entries.push_back(FindEntry{node->name, node->attributes, node->data.size()});
  }
  // Entries are gathered under the lock and visited outside it, so visit may call back in; the
  // result is true whenever something matched, even if visit stops early.
  if (entries.empty()) return false;
  for (const auto& e : entries)
    if (!visit(e)) break;
  return true;
}

std::wstring MemoryFiles::ExpandEnvironment(const std::wstring& text) {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  std::wstring out;
  std::size_t i = 0;
  while (i < text.size()) {
    std::size_t open = text.find(L'%', i);
    if (open == std::wstring::npos) break;
    // With PATH set to p, %NO%PATH% expands to %NOp: the unknown name keeps its text, and its
    // closing % starts the next pair.
    std::size_t close = text.find(L'%', open + 1);
    if (close == std::wstring::npos) break;
    out += text.substr(i, open - i);
    auto it = environment_.find(text.substr(open + 1, close - open - 1));
    if (it != environment_.end()) {
      out += it->second;
      i = close + 1;
    } else {
      out += text.substr(open, close - open);  // unknown: left as is, the closing % may open the next
      i = close;
    }
  }
  // Text after the last complete pair, including a lone %, is copied unchanged.
  out += text.substr(i < text.size() ? i : text.size());
  if (out.size() > 1023) return text;  // does not fit the 1024-character buffer
  return out;
}

std::wstring MemoryFiles::ModuleFileName() { return module_; }

std::uint32_t MemoryFiles::GetAttributes(const std::wstring& path) {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  // Names with forbidden characters answer as missing.
  if (!ValidPath(path)) return kInvalidAttributes;
  // A link at the end answers for itself, as on Windows.
  auto node = ThroughLink(path) ? Walk(path, false).node : Lookup(path);
  return node ? node->attributes : kInvalidAttributes;
}

Status MemoryFiles::SetAttributes(const std::wstring& path, std::uint32_t attributes) {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  if (!ValidPath(path)) return kInvalidName;
  // Changes refuse any path that crosses a link, including one that ends in a link.
  if (ThroughLink(path)) return kLinkRefused;
  auto node = Lookup(path);
  if (!node) return kFileNotFound;
  if (!Allowed(path)) return kAccessDenied;
  if (!node->folder && node->hard_links > 1) return kTooManyLinks;  // the other names would change too
  // The directory bit follows the node's kind and ignores the caller: it is dropped for a file and
  // kept for a folder.
  node->attributes = (attributes & ~kAttrDirectory) | (node->folder ? kAttrDirectory : 0);
  return kOk;
}

Status MemoryFiles::RemoveFolder(const std::wstring& path) {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  if (!ValidPath(path)) return kInvalidName;
  if (ThroughLink(path)) return kLinkRefused;
  std::wstring_view leaf;
  auto parent = Parent(path, &leaf);
  if (!parent) return kFileNotFound;
  auto it = parent->children.find(leaf);
  if (it == parent->children.end()) return kFileNotFound;
  // The order of these checks decides which status wins, and every state check comes before
  // permission.
  if (!it->second->folder) return kNotADirectory;
  if (!it->second->children.empty()) return kDirectoryNotEmpty;
  if (!Allowed(path)) return kAccessDenied;
  parent->children.erase(it);
  ForgetFolders();
  return kOk;
}

Status MemoryFiles::CreateFolder(const std::wstring& path) {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  if (!ValidPath(path)) return kInvalidName;
  if (ThroughLink(path)) return kLinkRefused;
  std::wstring_view leaf;
  auto parent = Parent(path, &leaf);
  if (!parent) return kPathNotFound;
  // Any child with the name, whether file or folder, blocks the new folder.
  if (parent->children.count(leaf)) return kAlreadyExists;
  if (!Allowed(path)) return kAccessDenied;
  auto node = std::make_shared<Node>();
  node->name = leaf;
  node->folder = true;
  node->attributes = kAttrDirectory;
  node->created = now_;
  // Adding a node leaves cached folder pointers valid, so the cache is not cleared.
  parent->children[std::wstring(leaf)] = node;
  return kOk;
}

Status MemoryFiles::RemoveFile(const std::wstring& path) {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  if (!ValidPath(path)) return kInvalidName;
  if (ThroughLink(path)) return kLinkRefused;
  std::wstring_view leaf;
  auto parent = Parent(path, &leaf);
  if (!parent) return kPathNotFound;
  auto it = parent->children.find(leaf);
  if (it == parent->children.end()) return kFileNotFound;
  if (it->second->folder) return kAccessDenied;
  // A locked file reports a sharing violation even when it is also read-only.
  if (it->second->locked || (it->second->attributes & kAttrReadOnly)) return it->second->locked ? kSharingViolation : kAccessDenied;
  if (!Allowed(path)) return kAccessDenied;
  // Space returns only when the last name goes; other hard-linked names keep the shared node and
  // its data.
  if (--it->second->hard_links == 0) Release(it->second->data.size());
  parent->children.erase(it);
  return kOk;
}

Status MemoryFiles::CopyFileTo(const std::wstring& from, const std::wstring& to, bool fail_if_exists) {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  if (!ValidPath(from) || !ValidPath(to)) return kInvalidName;
  if (ThroughLink(from) || ThroughLink(to)) return kLinkRefused;
  auto source = Lookup(from);
  if (!source || source->folder) return kFileNotFound;
  std::wstring_view leaf;
  auto parent = Parent(to, &leaf);
  if (!parent) return kPathNotFound;
  auto existing = parent->children.find(leaf);
  if (existing != parent->children.end()) {
    if (fail_if_exists) return kFileExists;
    if (existing->second->folder || existing->second->locked) return kAccessDenied;
  }
  if (!Allowed(to)) return kAccessDenied;
  if (Reserve(source->data.size()) < source->data.size()) return kDiskFull;  // nothing is left behind
  // The old content of a replaced file is released only once the new size has been reserved.
  if (existing != parent->children.end()) Release(existing->second->data.size());
  // The copy starts as a member-wise copy of the source; the fields reset below make it a fresh,
  // unflushed file with one name.
  auto copy = std::make_shared<Node>(*source);
  copy->name = leaf;
  copy->locked = false;
  copy->created = now_;
  copy->durable = 0;  // nothing of the copy is on the disk before a flush
  copy->rewritten = false;
  copy->flushed.clear();
  copy->hard_links = 1;
  copy->user_owned = false;
  // Other hard-linked names of the replaced file keep its node; only this name moves to the copy.
  if (existing != parent->children.end()) --existing->second->hard_links;
  parent->children[std::wstring(leaf)] = copy;
  return kOk;
}

Status MemoryFiles::ReadFile(const std::wstring& path, std::vector<std::uint8_t>* bytes) {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  if (!ValidPath(path)) return kInvalidName;
  auto node = Lookup(path);
  if (!node) return kFileNotFound;
  if (node->folder) return kAccessDenied;
  *bytes = node->data;
  return kOk;
}

// The file a write goes to, created when missing; fails as a locked or protected file does.
Status MemoryFiles::FileForWriting(const std::wstring& path, std::shared_ptr<Node>* out) {
  if (!ValidPath(path)) return kInvalidName;
  if (ThroughLink(path)) return kLinkRefused;
  std::wstring_view leaf;
  auto parent = Parent(path, &leaf);
  if (!parent) return kPathNotFound;
  auto found = parent->children.find(leaf);
  std::shared_ptr<Node> node = found == parent->children.end() ? nullptr : found->second;
  // A locked node reports a sharing violation, and a folder reports access denied.
  if (node && (node->folder || node->locked)) return node->locked ? kSharingViolation : kAccessDenied;
  if (!Allowed(path)) return kAccessDenied;
  if (!node) {
    node = std::make_shared<Node>();
    node->name = leaf;
    node->attributes = kAttrArchive;
    node->created = now_;
    // The new file is inserted before any bytes are written, so a later disk-full write leaves it
    // empty or partial.
    parent->children[std::wstring(leaf)] = node;
  }
  *out = std::move(node);
  return kOk;
}

Status MemoryFiles::WriteFile(const std::wstring& path, const std::vector<std::uint8_t>& bytes) {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  std::shared_ptr<Node> node;
  if (Status status = FileForWriting(path, &node); status != kOk) return status;
  if (node->hard_links > 1) {
    // A new file takes the name; the other names keep the old one untouched.
    --node->hard_links;
    auto fresh = std::make_shared<Node>();
    fresh->name = node->name;
    fresh->attributes = kAttrArchive;
    fresh->created = now_;
    std::wstring_view leaf;
    // FileForWriting just cached this folder under the same spelling, so Parent finds it again.
    Parent(path, &leaf)->children[std::wstring(leaf)] = fresh;
    node = fresh;
  }
  Release(node->data.size());  // truncated first, as CREATE_ALWAYS does
  if (!node->rewritten) {
    // What a power loss would bring back has to be kept aside from now on.
    node->flushed.assign(node->data.begin(), node->data.begin() + static_cast<std::ptrdiff_t>(std::min(node->durable, node->data.size())));
    node->rewritten = true;
  }
  // If only 40 of 100 bytes fit, the file holds those 40 and the result is kDiskFull.
  std::size_t fits = Reserve(bytes.size());
  node->data.assign(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(fits));
  return fits < bytes.size() ? kDiskFull : kOk;
}

Status MemoryFiles::AppendFile(const std::wstring& path, const std::vector<std::uint8_t>& bytes) {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  std::shared_ptr<Node> node;
  if (Status status = FileForWriting(path, &node); status != kOk) return status;
  // Appending to a hard-linked file is refused, whereas WriteFile gives the name a new node.
  if (node->hard_links > 1) return kTooManyLinks;
  std::size_t fits = Reserve(bytes.size());
  node->data.insert(node->data.end(), bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(fits));
  return fits < bytes.size() ? kDiskFull : kOk;
}

Status MemoryFiles::FlushFile(const std::wstring& path) {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  if (ThroughLink(path)) return kLinkRefused;
  auto node = Lookup(path);
  if (!node) return kFileNotFound;
  if (!Allowed(path)) return kAccessDenied;
  // Flushing marks the current content as durable and drops the kept-aside copy. Folders succeed
  // too, and every successful call is counted.
  if (!node->folder) {
    node->durable = node->data.size();
    node->rewritten = false;
    node->flushed = {};
  }
  ++flushes_;
  return kOk;
}

std::size_t MemoryFiles::FlushCount() const {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  return flushes_;
}

Status MemoryFiles::MoveFileTo(const std::wstring& from, const std::wstring& to) {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  if (!ValidPath(from) || !ValidPath(to)) return kInvalidName;
  if (ThroughLink(from) || ThroughLink(to)) return kLinkRefused;
  std::wstring_view from_leaf, to_leaf;
  auto from_parent = Parent(from, &from_leaf);
  if (!from_parent) return kPathNotFound;
  auto it = from_parent->children.find(from_leaf);
  if (it == from_parent->children.end()) return kFileNotFound;
  auto to_parent = Parent(to, &to_leaf);
  if (!to_parent) return kPathNotFound;
  auto slot = to_parent->children.lower_bound(to_leaf);
  // lower_bound finds the first key not below to_leaf, and EqualsNoCase on that key detects a name
  // that is already taken.
  if (slot != to_parent->children.end() && EqualsNoCase(to_leaf, slot->first)) return kAlreadyExists;
  std::wstring_view from_drive = FirstPart(from), to_drive = FirstPart(to);
  // Drives are compared by first part, so moves only happen within one drive.
  if (!EqualsNoCase(from_drive, to_drive)) return kNotSameDevice;
  if (it->second->locked) return kSharingViolation;
  if (!Allowed(from) || !Allowed(to)) return kAccessDenied;
  // Moving a folder changes the paths below it, so cached folder pointers are dropped.
  if (it->second->folder) ForgetFolders();
  if (slot == it) ++slot;  // still where the name goes once the source is out
  // Extracting keeps the same Node and re-keys it without a copy; the map key and the stored name
  // both take the new leaf.
  auto moved = from_parent->children.extract(it);
  moved.key().assign(to_leaf);
  moved.mapped()->name.assign(to_leaf);
  to_parent->children.insert(slot, std::move(moved));
  return kOk;
}

bool MemoryFiles::CreationTime(const std::wstring& path, std::int64_t* seconds) {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  auto node = Lookup(path);
  if (!node) return false;
  *seconds = node->created;
  return true;
}

std::wstring MemoryFiles::ResolvePath(const std::wstring& path) {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  if (!ValidPath(path)) return L"";
  // Every link is followed; an invalid or unresolved path yields an empty Walked path.
  return Walk(path, true).path;
}

Status MemoryFiles::Inspect(const std::wstring& path, FileFacts* facts) {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  if (!ValidPath(path)) return kInvalidName;
  // The final link is not followed, so a link reports its own attributes.
  Node* node = Walk(path, false).node;
  if (node == nullptr) return kFileNotFound;
  facts->attributes = node->attributes;
  // Folders always report one link.
  facts->hard_links = node->folder ? 1 : node->hard_links;
  return kOk;
}

Status MemoryFiles::CreateOwnFolder(const std::wstring& path, FolderAccess access) {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  // The recursive mutex lets CreateFolder lock again, and on success Lookup finds the folder it
  // just made.
  const Status made = CreateFolder(path);
  if (made != kOk) return made;
  Node* node = Lookup(path);
  node->own_folder = true;
  node->access = access;
  return kOk;
}

bool MemoryFiles::OwnedByAdministrators(const std::wstring& path) {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  // Any link on the path gives false; otherwise only folders not marked by SetOwnedByUser count.
  if (ThroughLink(path)) return false;
  Node* node = Lookup(path);
  return node != nullptr && node->folder && !node->user_owned;
}

}  // namespace orvane
