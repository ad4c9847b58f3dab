/*
 * Owns one in-memory instance of each port plus a fixed system description. All hands out a Ports
 * table of pointers into this struct, so the struct must stay alive and in place for as long as
 * any such table is used.
 */
#pragma once
// The in-memory ports owned together, for benchmarks and tools that run the engine natively.
#include "platform/memory/expat_xml.h"
#include "platform/memory/memory_files.h"
#include "platform/memory/memory_http.h"
#include "platform/memory/memory_processes.h"
#include "platform/memory/memory_registry.h"
#include "platform/memory/memory_shell.h"
#include "platform/memory/memory_signatures.h"
#include "platform/memory/memory_versions.h"
#include "platform/memory/portable_digest.h"
#include "platform/memory/test_clock.h"
#include "platform/ports.h"

namespace orvane {

// Gives fixed answers: the user "bench", an elevated process, OsVersion{true, 6}, and no drive
// letter counts as a network drive.
class FixedSystem : public SystemPort {
 public:
  std::wstring UserName() override { return L"bench"; }
  OsVersion Version() override { return OsVersion{true, 6}; }
  bool IsElevated() override { return true; }
  bool IsNetworkDrive(wchar_t) override { return false; }
};

struct MemoryPorts {
  MemoryRegistry registry;
  MemoryFiles files;
  MemoryVersions versions;
  TestClock clock;
  FixedSystem system;
  MemoryShell shell;
  MemoryHttp http;
  MemoryProcesses processes;
  MemorySignatures signatures;
  PortableDigest digests;
  ExpatXml xml;

  // The pointers are not owned by Ports; every member is filled, so no port is left null.
  Ports All() {
    Ports p;
    p.registry = &registry;
    p.files = &files;
    p.versions = &versions;
    p.clock = &clock;
    p.system = &system;
    p.shell = &shell;
    p.http = &http;
    p.processes = &processes;
    p.signatures = &signatures;
    p.digests = &digests;
    p.xml = &xml;
    return p;
  }
};

}  // namespace orvane
