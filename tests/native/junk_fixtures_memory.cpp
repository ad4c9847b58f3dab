// In-memory set-up for the junk and browser tests (see support/junk_fixtures.h).
#include "core/file_services.h"
#include "platform/memory/memory_files.h"
#include "platform/memory/memory_shell.h"
#include "platform/memory/memory_url_cache.h"
#include "support/junk_fixtures.h"
#include "support/test_env.h"

namespace orvane_test {
using namespace orvane;

namespace {
// Both helpers cast the shared environment's ports to the in-memory kinds. A dynamic_cast of a
// reference throws std::bad_cast if the environment holds another kind.
MemoryFiles& Files() { return dynamic_cast<MemoryFiles&>(TestEnv::Get().files()); }
MemoryShell& Shell() { return dynamic_cast<MemoryShell&>(TestEnv::Get().shell()); }
}  // namespace

// Expanding %name% tells whether the variable is set: if the expansion comes back unchanged, the
// variable counts as unset and before_ stays empty. A missing new value is written as an empty
// string.
ScopedVariable::ScopedVariable(const std::wstring& name, const std::optional<std::wstring>& value) : name_(name) {
  const std::wstring reference = L"%" + name + L"%";
  const std::wstring current = Files().ExpandEnvironment(reference);
  if (current != reference) before_ = current;
  Files().SetEnvironment(name, value.value_or(L""));
}

// Puts back the earlier value, or an empty string when there was none.
ScopedVariable::~ScopedVariable() { Files().SetEnvironment(name_, before_.value_or(L"")); }

// The link file gets a one-byte body, and the shell maps it to the target.
void MakeShortcut(const std::wstring& link_path, const std::wstring& target) {
  Files().AddFile(link_path, "L");
  Shell().SetShortcut(link_path, target);
}

void MakeShellItemShortcut(const std::wstring& link_path) {
  Files().AddFile(link_path, "L");
  Shell().SetShortcut(link_path, L"");
}

// The file leaves the file system, and the shell's recycled list gains its name and folder, taken
// apart from the path.
void RecycleFile(const std::wstring& path) {
  Files().RemoveFile(path);
  Shell().AddRecycled(RecycledItem{FileNameOf(path), FolderOf(path)});
}

void AddUrlCacheEntry(const std::wstring& url, std::uint32_t type) {
  dynamic_cast<MemoryUrlCache&>(TestEnv::Get().url_cache()).Add(url, type);
}

}  // namespace orvane_test
