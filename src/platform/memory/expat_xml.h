#pragma once
// The XML reader for native builds, on Debian's expat; the product reads with the system's
// XmlLite instead.
#include "platform/xml_port.h"

namespace orvane {

class ExpatXml : public XmlPort {
 public:
  bool Parse(const std::string& utf8, const XmlLimits& limits, XmlElement* root, std::wstring* error) override;
};

}  // namespace orvane
