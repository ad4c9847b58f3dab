#pragma once
// Reading an XML document (a web service's reply) into a small element tree. Names are
// resolved against their namespaces, entities and character references are decoded, and a
// document type declaration is refused, so no entity can expand or reach outside. Limits on
// the number of nodes and on nesting stop a document that would grow a huge tree (or a deep
// one, whose destruction recurses) while it is read, before it is built whole.
#include <cstddef>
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

struct XmlLimits {
  // Elements, attributes (namespace declarations included) and text nodes (each run of
  // character data, CDATA or white space between two pieces of markup is one).
  std::size_t max_nodes = 10000;
  std::size_t max_depth = 100;  // elements open at once, the root included
};

class XmlPort {
 public:
  virtual ~XmlPort() = default;
  // Parses a whole UTF-8 document into its root element. False, with a reason in `error`,
  // when the document is not well formed, holds a document type declaration, or goes
  // beyond the limits.
  virtual bool Parse(const std::string& utf8, const XmlLimits& limits, XmlElement* root, std::wstring* error) = 0;
};

}  // namespace orvane
