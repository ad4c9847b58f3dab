#pragma once
// The set of ports the engine runs on: the Win32 adapters in the product, in-memory ones in
// native tests. The set is passed to whatever needs it; no part of the engine looks it up.
#include "platform/clock_port.h"
#include "platform/database_port.h"
#include "platform/digest_port.h"
#include "platform/file_port.h"
#include "platform/http_port.h"
#include "platform/process_port.h"
#include "platform/registry_port.h"
#include "platform/scheduler_port.h"
#include "platform/shell_port.h"
#include "platform/signature_port.h"
#include "platform/system_port.h"
#include "platform/url_cache_port.h"
#include "platform/version_port.h"
#include "platform/xml_port.h"

namespace orvane {

struct Ports {
  RegistryPort* registry = nullptr;
  FilePort* files = nullptr;
  VersionPort* versions = nullptr;
  ClockPort* clock = nullptr;
  SystemPort* system = nullptr;
  ShellPort* shell = nullptr;
  SchedulerPort* scheduler = nullptr;
  UrlCachePort* url_cache = nullptr;
  DatabasePort* databases = nullptr;
  HttpPort* http = nullptr;
  ProcessPort* processes = nullptr;
  SignaturePort* signatures = nullptr;  // null: no signature is ever accepted
  DigestPort* digests = nullptr;
  XmlPort* xml = nullptr;
};

}  // namespace orvane
