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
  XmlElement root;
  bool has_root = false;
  std::vector<XmlElement*> open;
  bool doctype = false;
};

void XMLCALL OnStart(void* data, const XML_Char* name, const XML_Char**) {
  Builder& b = *static_cast<Builder*>(data);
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
  if (!b.open.empty()) b.open.pop_back();
}

void XMLCALL OnText(void* data, const XML_Char* text, int length) {
  Builder& b = *static_cast<Builder*>(data);
  if (!b.open.empty()) b.open.back()->text += FromUtf8(std::string(text, static_cast<std::size_t>(length)));
}

void XMLCALL OnDoctype(void* data, const XML_Char*, const XML_Char*, const XML_Char*, int) {
  Builder& b = *static_cast<Builder*>(data);
  b.doctype = true;
  XML_StopParser(b.parser, XML_FALSE);
}

}  // namespace

bool ExpatXml::Parse(const std::string& utf8, XmlElement* root, std::wstring* error) {
  Builder b;
  b.parser = XML_ParserCreateNS("UTF-8", kNameSeparator);
  if (!b.parser) {
    if (error) *error = L"the XML reader could not be created";
    return false;
  }
  XML_SetUserData(b.parser, &b);
  XML_SetElementHandler(b.parser, OnStart, OnEnd);
  XML_SetCharacterDataHandler(b.parser, OnText);
  XML_SetStartDoctypeDeclHandler(b.parser, OnDoctype);
  const bool ok = XML_Parse(b.parser, utf8.data(), static_cast<int>(utf8.size()), XML_TRUE) == XML_STATUS_OK;
  std::wstring reason;
  if (b.doctype) reason = L"the document holds a document type declaration";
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

bool ExpatXml::Parse(const std::string&, XmlElement*, std::wstring* error) {
  if (error) *error = L"no native XML reader in Windows builds";
  return false;
}

}  // namespace orvane
#endif  // !_WIN32
