#pragma once
// Reading an XML document (a web service's reply) into a small element tree. Names are
// resolved against their namespaces, entities and character references are decoded, and a
// document type declaration is refused, so no entity can expand or reach outside.
#include <string>
#include <vector>

namespace orvane {

struct XmlElement {
  std::wstring ns;    // namespace URI; "" for none
  std::wstring name;  // local name
  std::wstring text;  // the character data directly inside the element, joined
  std::vector<XmlElement> children;

  // The first child with this namespace and local name; nullptr when there is none.
  const XmlElement* Child(const std::wstring& child_ns, const std::wstring& child_name) const {
    for (const XmlElement& c : children)
      if (c.ns == child_ns && c.name == child_name) return &c;
    return nullptr;
  }
};

class XmlPort {
 public:
  virtual ~XmlPort() = default;
  // Parses a whole UTF-8 document into its root element. False, with a reason in `error`,
  // when the document is not well formed or holds a document type declaration.
  virtual bool Parse(const std::string& utf8, XmlElement* root, std::wstring* error) = 0;
};

}  // namespace orvane
