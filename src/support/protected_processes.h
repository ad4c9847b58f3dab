#pragma once
// Processes a solution script may never end: the ones Windows cannot run without (ending one
// stops the machine or the session). Names are compared without case, with or without ".exe";
// the idle process (id 0) and the System process (id 4) are refused by id as well.
#include <cstdint>
#include <string>

namespace orvane {

// Why the process may not be ended; "" when it may.
std::wstring ProtectedProcessRefusal(const std::wstring& name, std::uint32_t id);

}  // namespace orvane
