#pragma once
// The console front end: "orvane-cli scan [--sections LIST] [--json]". It runs the same
// engine as the windows, without pauses, and prints what the scan found.
#include <functional>
#include <string>
#include <vector>

#include "platform/ports.h"
#include "engine/default_checkers.h"
#include "scan/sections.h"

namespace orvane {

// kExitFailed: the command could not do its work (the report could not be written).
enum ConsoleExit { kExitNothingFound = 0, kExitProblemsFound = 1, kExitUsage = 2, kExitFailed = 3 };

struct ConsoleOutput {
  std::function<void(const std::string&)> out;  // UTF-8 text for standard output
  std::function<void(const std::string&)> err;  // UTF-8 text for standard error
};

// Parses "0,3,5-7" into section flags; false with a message for anything else.
bool ParseSectionList(const std::wstring& text, SectionFlags* flags, std::wstring* error);

// Runs one command; the workers report to the tool's own observer. Without checkers the
// scans run the product's own.
int RunConsole(const std::vector<std::wstring>& args, const Ports& ports, const ConsoleOutput& output,
               std::optional<ScanCheckers> checkers = std::nullopt);

}  // namespace orvane
