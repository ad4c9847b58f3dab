#include "platform/memory/expat_xml.h"

// Expat is a native library here; Windows builds read XML with the system's reader.
#if !defined(_WIN32)
#include <expat.h>

#include <vector>

#include "base/utf16.h"

namespace orvane {
namespace {

constexpr char kNameSeparator = '\x01';

struct Builder {
  XML_Parser parser = nullptr;
  XmlLimits limits;
  XmlElement root;
  bool has_root = false;
  std::vector<XmlElement*> open;
  bool doctype = false;
  std::size_t nodes = 0;
  bool in_text = false;  // the last thing read was character data
  std::wstring beyond;   // which limit the document went beyond
};

// Counts nodes; false (and the parser stopped) once there are too many.
bool Count(Builder& b, std::size_t more) {
  b.nodes += more;
  if (b.nodes <= b.limits.max_nodes) return true;
  b.beyond = L"the document has more than " + std::to_wstring(b.limits.max_nodes) + L" nodes";
  XML_StopParser(b.parser, XML_FALSE);
  return false;
}

void XMLCALL OnStart(void* data, const XML_Char* name, const XML_Char** attributes) {
  Builder& b = *static_cast<Builder*>(data);
  if (!b.beyond.empty()) return;
  b.in_text = false;
  std::size_t count = 1;
  for (const XML_Char** a = attributes; *a; a += 2) ++count;
  if (!Count(b, count)) return;
  if (b.open.size() >= b.limits.max_depth) {
    b.beyond = L"the document nests elements more than " + std::to_wstring(b.limits.max_depth) + L" deep";
    XML_StopParser(b.parser, XML_FALSE);
    return;
  }
  XmlElement element;
  const std::string full = name;
  const std::size_t cut = full.find(kNameSeparator);
  if (cut == std::string::npos) {
    element.name = FromUtf8(full);
  } else {
    element.ns = FromUtf8(full.substr(0, cut));
    element.name = FromUtf8(full.substr(cut + 1));
  }
  if (b.open.empty()) {
    b.root = std::move(element);
    b.has_root = true;
    b.open.push_back(&b.root);
  } else {
    b.open.back()->children.push_back(std::move(element));
    b.open.push_back(&b.open.back()->children.back());
  }
}

void XMLCALL OnEnd(void* data, const XML_Char*) {
  Builder& b = *static_cast<Builder*>(data);
  b.in_text = false;
  if (!b.open.empty()) b.open.pop_back();
}

// Expat hands one run of text over in several pieces (at line ends, at references): the run
// is one node.
void XMLCALL OnText(void* data, const XML_Char* text, int length) {
  Builder& b = *static_cast<Builder*>(data);
  if (!b.beyond.empty()) return;
  if (!b.in_text && !Count(b, 1)) return;
  b.in_text = true;
  if (!b.open.empty()) b.open.back()->text += FromUtf8(std::string(text, static_cast<std::size_t>(length)));
}

// Other markup ends a run of text, as it does for the system's reader.
void XMLCALL OnMarkup(void* data) { static_cast<Builder*>(data)->in_text = false; }
void XMLCALL OnComment(void* data, const XML_Char*) { OnMarkup(data); }
void XMLCALL OnInstruction(void* data, const XML_Char*, const XML_Char*) { OnMarkup(data); }

// Namespace declarations are attributes to the system's reader; they count here as well.
void XMLCALL OnNamespace(void* data, const XML_Char*, const XML_Char*) {
  Builder& b = *static_cast<Builder*>(data);
  if (b.beyond.empty()) Count(b, 1);
}

void XMLCALL OnDoctype(void* data, const XML_Char*, const XML_Char*, const XML_Char*, int) {
  Builder& b = *static_cast<Builder*>(data);
  b.doctype = true;
  XML_StopParser(b.parser, XML_FALSE);
}

}  // namespace

bool ExpatXml::Parse(const std::string& utf8, const XmlLimits& limits, XmlElement* root, std::wstring* error) {
  Builder b;
  b.limits = limits;
  b.parser = XML_ParserCreateNS("UTF-8", kNameSeparator);
  if (!b.parser) {
    if (error) *error = L"the XML reader could not be created";
    return false;
  }
  XML_SetUserData(b.parser, &b);
  XML_SetElementHandler(b.parser, OnStart, OnEnd);
  XML_SetCharacterDataHandler(b.parser, OnText);
  XML_SetStartDoctypeDeclHandler(b.parser, OnDoctype);
  XML_SetStartNamespaceDeclHandler(b.parser, OnNamespace);
  XML_SetCdataSectionHandler(b.parser, OnMarkup, OnMarkup);
  XML_SetCommentHandler(b.parser, OnComment);
  XML_SetProcessingInstructionHandler(b.parser, OnInstruction);
  const bool ok = XML_Parse(b.parser, utf8.data(), static_cast<int>(utf8.size()), XML_TRUE) == XML_STATUS_OK;
  std::wstring reason;
  if (b.doctype) reason = L"the document holds a document type declaration";
  else if (!b.beyond.empty()) reason = b.beyond;
  else if (!ok) reason = FromUtf8(XML_ErrorString(XML_GetErrorCode(b.parser)));
  XML_ParserFree(b.parser);
  if (!reason.empty() || !b.has_root) {
    if (error) *error = reason.empty() ? L"no root element" : reason;
    return false;
  }
  *root = std::move(b.root);
  return true;
}

}  // namespace orvane

#else
namespace orvane {

bool ExpatXml::Parse(const std::string&, const XmlLimits&, XmlElement*, std::wstring* error) {
  if (error) *error = L"no native XML reader in Windows builds";
  return false;
}

}  // namespace orvane
#endif  // !_WIN32
