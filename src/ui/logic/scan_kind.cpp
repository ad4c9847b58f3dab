/*
 * Maps sections and the engine's byte to a scan kind: the registry part runs from 0 below
 * kRegistrySectionCount, the junk part from there below kSectionCount. ScanKindOfFlags and
 * ScanKindOfProblems both note whether any section of each part appears and share KindOf to turn
 * the two answers into a kind.
 */
#include "ui/logic/scan_kind.h"

namespace orvane {

ScanKind ScanKindFromByte(std::uint8_t value) {
  switch (value) {
    case 0: return ScanKind::Registry;
    case 1: return ScanKind::Junk;
    default: return ScanKind::Both;
  }
}

bool IsRegistrySection(int section) { return section >= 0 && section < kRegistrySectionCount; }
bool IsJunkSection(int section) { return section >= kRegistrySectionCount && section < kSectionCount; }

bool KindCovers(ScanKind kind, int section) {
  switch (kind) {
    case ScanKind::Registry: return IsRegistrySection(section);
    case ScanKind::Junk: return IsJunkSection(section);
    case ScanKind::Both: return IsRegistrySection(section) || IsJunkSection(section);
  }
  // Reached only for a value outside the enum's three named values.
  return false;
}

namespace {
ScanKind KindOf(bool registry, bool junk) {
  if (registry && junk) return ScanKind::Both;
  // Neither part seen, as for no flags or an empty list, gives Registry.
  return junk ? ScanKind::Junk : ScanKind::Registry;
}
}  // namespace

ScanKind ScanKindOfFlags(const SectionFlags& flags) {
  bool registry = false, junk = false;
  for (int s = 0; s < kSectionCount; ++s) {
    if (!flags[static_cast<std::size_t>(s)]) continue;
    (IsRegistrySection(s) ? registry : junk) = true;
  }
  return KindOf(registry, junk);
}

ScanKind ScanKindOfProblems(const CErrorListEx& list) {
  bool registry = false, junk = false;
  CError record;
  // The walk stops as soon as both parts are seen, since the answer can no longer change.
  for (std::size_t i = 0, n = list.Count(); i < n && !(registry && junk); ++i) {
    list.Read(i, record);
    // A section outside both ranges sets neither flag.
    if (IsRegistrySection(record.Section)) registry = true;
    else if (IsJunkSection(record.Section)) junk = true;
  }
  return KindOf(registry, junk);
}

}  // namespace orvane
