/*
 * Parses a UTF-8 document with XmlLite into an XmlElement tree. The reader factory is looked up
 * once from the system's xmllite.dll. Each Parse copies the bytes into a global-memory stream,
 * reads node by node, and builds the tree with a stack of open elements, counting nodes and depth
 * so it stops once a limit is passed. On any failure root is left untouched and error gets the
 * reason.
 */
#include "platform/win32/win32_xml.h"

#include <windows.h>
#include <objbase.h>
#include <xmllite.h>

#include <vector>

#include "platform/win32/dll_search.h"

namespace orvane {
namespace {

using CreateReaderFunction = HRESULT(WINAPI*)(REFIID, void**, IMalloc*);
// IID_IXmlReader lives in the missing import library too.
constexpr IID kIidXmlReader = {0x7279FC81, 0x709D, 0x4095, {0xB6, 0x3D, 0x69, 0xFE, 0x4B, 0x0D, 0x90, 0x30}};

CreateReaderFunction ReaderFactory() {
  // A function-local static: the lookup runs once, and a failed load stays nullptr for every later
  // call.
  static CreateReaderFunction factory = [] {
    HMODULE dll = LoadSystemLibrary(L"xmllite.dll");  // the system's, never one planted on the search path
    return dll ? reinterpret_cast<CreateReaderFunction>(reinterpret_cast<void*>(GetProcAddress(dll, "CreateXmlReader")))
               : nullptr;
  }();
  return factory;
}

template <typename T>
struct ComRef {
  T* p = nullptr;
  ~ComRef() {
    if (p) p->Release();
  }
};

// Builds "<step> failed (0x........)" with the HRESULT as eight uppercase hex digits; the
// 16-character buffer holds the 11 needed.
std::wstring Failure(const wchar_t* step, HRESULT hr) {
  wchar_t code[16];
  wsprintfW(code, L"0x%08lX", static_cast<unsigned long>(hr));
  return std::wstring(step) + L" failed (" + code + L")";
}

}  // namespace

bool Win32Xml::Parse(const std::string& utf8, const XmlLimits& limits, XmlElement* root, std::wstring* error) {
  auto fail = [error](std::wstring why) {
    if (error) *error = std::move(why);
    return false;
  };
  CreateReaderFunction create = ReaderFactory();
  if (!create) return fail(L"xmllite.dll or its CreateXmlReader is missing");
  // The document as a stream over a copy of its bytes (released with the stream).
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, utf8.size() ? utf8.size() : 1);
  if (!memory) return fail(L"out of memory");
  if (void* at = GlobalLock(memory)) {
    if (!utf8.empty()) CopyMemory(at, utf8.data(), utf8.size());
    GlobalUnlock(memory);
  }
  ComRef<IStream> stream;
  // TRUE hands the memory to the stream, so it is freed by hand only when the stream could not be
  // made.
  HRESULT hr = CreateStreamOnHGlobal(memory, TRUE, &stream.p);
  if (FAILED(hr)) {
    GlobalFree(memory);
    return fail(Failure(L"CreateStreamOnHGlobal", hr));
  }
  ULARGE_INTEGER size;
  size.QuadPart = utf8.size();
  stream.p->SetSize(size);
  ComRef<IXmlReader> reader;
  hr = create(kIidXmlReader, reinterpret_cast<void**>(&reader.p), nullptr);
  if (FAILED(hr)) return fail(Failure(L"CreateXmlReader", hr));
  reader.p->SetProperty(XmlReaderProperty_DtdProcessing, DtdProcessing_Prohibit);
  hr = reader.p->SetInput(stream.p);
  if (FAILED(hr)) return fail(Failure(L"SetInput", hr));

  XmlElement top;
  bool has_root = false;
  // Pointers into the tree. Only the innermost open element gains children, so a reallocation
  // moves only closed siblings, never an element still on the stack.
  std::vector<XmlElement*> open;
  XmlNodeType type;
  std::size_t nodes = 0;
  // Adds to the running total, then checks it; an element with 3 attributes adds 4.
  auto count = [&nodes, &limits](std::size_t more) { return (nodes += more) <= limits.max_nodes; };
  const std::wstring too_many = L"the document has more than " + std::to_wstring(limits.max_nodes) + L" nodes";
  while ((hr = reader.p->Read(&type)) == S_OK) {
    switch (type) {
      case XmlNodeType_Element: {
        UINT attributes = 0;
        reader.p->GetAttributeCount(&attributes);
        if (!count(1 + static_cast<std::size_t>(attributes))) return fail(too_many);
        // Checked before pushing: with max_depth 100 and 100 elements open, the 101st nested
        // element fails.
        if (open.size() >= limits.max_depth)
          return fail(L"the document nests elements more than " + std::to_wstring(limits.max_depth) + L" deep");
        const WCHAR* name = nullptr;
        const WCHAR* ns = nullptr;
        reader.p->GetLocalName(&name, nullptr);
        reader.p->GetNamespaceUri(&ns, nullptr);
        XmlElement element;
        element.name = name ? name : L"";
        element.ns = ns ? ns : L"";
        const bool empty = reader.p->IsEmptyElement() != FALSE;
        XmlElement* placed = nullptr;
        if (open.empty()) {
          if (has_root) return fail(L"more than one root element");
          top = std::move(element);
          has_root = true;
          placed = &top;
        } else {
          open.back()->children.push_back(std::move(element));
          placed = &open.back()->children.back();
        }
        // An empty element such as <a/> has no end node, so it is never pushed.
        if (!empty) open.push_back(placed);
        break;
      }
      case XmlNodeType_EndElement:
        if (!open.empty()) open.pop_back();
        break;
      case XmlNodeType_Text:
      case XmlNodeType_CDATA:
      case XmlNodeType_Whitespace: {
        if (!count(1)) return fail(too_many);
        const WCHAR* value = nullptr;
        UINT length = 0;
        reader.p->GetValue(&value, &length);
        // Text outside every element is still counted but kept nowhere.
        if (!open.empty() && value) open.back()->text.append(value, length);
        break;
      }
      case XmlNodeType_DocumentType:
        return fail(L"the document holds a document type declaration");
      default:
        break;
    }
  }
  // Read leaves the loop with S_FALSE at the end of input, or with a failure code for a malformed
  // document.
  if (FAILED(hr)) return fail(Failure(L"reading the document", hr));
  if (!has_root) return fail(L"no root element");
  *root = std::move(top);
  return true;
}

}  // namespace orvane
