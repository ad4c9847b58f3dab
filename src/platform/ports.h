#pragma once
// The set of ports the engine runs on. One set is installed per process: the Win32
// adapters in the product, in-memory ones in native tests.
#include "platform/clock_port.h"
#include "platform/database_port.h"
#include "platform/file_port.h"
#include "platform/message_sink.h"
#include "platform/registry_port.h"
#include "platform/scheduler_port.h"
#include "platform/shell_port.h"
#include "platform/system_port.h"
#include "platform/url_cache_port.h"
#include "platform/version_port.h"

namespace orvane {

struct Ports {
  RegistryPort* registry = nullptr;
  FilePort* files = nullptr;
  VersionPort* versions = nullptr;
  ClockPort* clock = nullptr;
  MessageSink* sink = nullptr;
  SystemPort* system = nullptr;
  ShellPort* shell = nullptr;
  SchedulerPort* scheduler = nullptr;
  UrlCachePort* url_cache = nullptr;
  DatabasePort* databases = nullptr;
};

// The installed set; every member is non-null once a front end or test has installed one.
Ports& CurrentPorts();
void InstallPorts(const Ports& ports);

}  // namespace orvane
