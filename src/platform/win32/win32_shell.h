#pragma once
#include "platform/shell_port.h"

namespace orvane {

// Shell services through shell32 and the shell's COM objects. COM must be initialised on the
// calling thread.
class Win32Shell : public ShellPort {
 public:
  std::wstring SpecialFolder(int csidl) override;
  bool ResolveShortcut(const std::wstring& link_path, std::wstring* target) override;
  bool QueryRecycleBin(std::uint64_t* items, std::uint64_t* bytes) override;
  void ListRecycleBin(const std::function<void(const RecycledItem&)>& visit) override;
  bool EmptyRecycleBin() override;
  bool OpenFolder(const std::wstring& path) override;
};

}  // namespace orvane
