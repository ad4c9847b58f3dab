#pragma once
// The system log a support report carries: the running programs, the two Run keys' values and
// the browser helper objects, as a plain text for the user and a marked-up text for the
// service (with each program's file size and MD5 digest).
#include <string>

#include "platform/ports.h"

namespace orvane {

struct SystemLog {
  std::wstring plain;
  std::wstring marked_up;
};

// Uses the process, file, digest and registry ports.
SystemLog BuildSystemLog(const Ports& ports);

// "%s, %ld, %s\r\n": path, size in bytes, MD5 as 32 lower-case hexadecimal digits (size 0 and
// no digest when the file cannot be read).
std::wstring MarkedUpProcessLine(FilePort& files, DigestPort& digests, const std::wstring& path);

}  // namespace orvane
