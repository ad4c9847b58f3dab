#pragma once
// Which sections the windows of a scan flow list: the registry rows, the junk and internet
// rows, or both. The engine keeps it as a byte set before each scan; after Last results the
// problems themselves say which rows they need.
#include <cstdint>

#include "scan/error_list.h"
#include "scan/sections.h"

namespace orvane {

enum class ScanKind : std::uint8_t {
  Registry = 0,  // sections 0 to 12
  Junk = 1,      // sections 13 to 21
  Both = 2,      // problems of both parts, as reloaded lists can hold
};

// The engine's byte; a value that names no kind shows every row rather than hide some.
ScanKind ScanKindFromByte(std::uint8_t value);

bool IsRegistrySection(int section);
bool IsJunkSection(int section);
// Whether the rows of the kind include the section.
bool KindCovers(ScanKind kind, int section);

// The kind of a scan of these sections (no section at all: Registry).
ScanKind ScanKindOfFlags(const SectionFlags& flags);
// The kind that shows every problem of the list (an empty list: Registry). The main window
// sets the engine's byte from it after Last results, so the summary lists the right rows
// whatever scan was started last.
ScanKind ScanKindOfProblems(const CErrorListEx& list);

}  // namespace orvane
