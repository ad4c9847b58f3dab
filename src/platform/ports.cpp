/*
 * Holds the process-wide port set: CurrentPorts returns it, and InstallPorts overwrites it.
 */
#include "platform/ports.h"

namespace orvane {
namespace {
Ports g_ports;
}

Ports& CurrentPorts() { return g_ports; }
void InstallPorts(const Ports& ports) { g_ports = ports; }

}  // namespace orvane
