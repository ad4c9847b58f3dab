#pragma once
// XML through the system's XmlLite reader. The import library is not part of the tool chain,
// so xmllite.dll is loaded once and its CreateXmlReader looked up.
#include "platform/xml_port.h"

namespace orvane {

class Win32Xml : public XmlPort {
 public:
  bool Parse(const std::string& utf8, const XmlLimits& limits, XmlElement* root, std::wstring* error) override;
};

}  // namespace orvane
