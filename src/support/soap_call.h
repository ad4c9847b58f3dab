#pragma once
// SOAP 1.1 over HTTP POST, document/literal with wrapped parameters: the request envelope,
// the request with its headers in their fixed order, and the reply read with an XML reader
// (elements matched by namespace and local name; a SOAP fault is a failure).
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/http_port.h"
#include "platform/xml_port.h"

namespace orvane {

extern const wchar_t kSoapEnvelopeNs[];  // "http://schemas.xmlsoap.org/soap/envelope/"

struct SoapEndpoint {
  std::wstring host;
  std::uint16_t port = 80;
  std::wstring path;  // "/service.asmx"
  std::wstring ns;    // the service's namespace, the SOAPAction prefix
};

enum class SoapType { String, Int, Boolean };

struct SoapParam {
  std::wstring name;
  SoapType type = SoapType::String;
  std::wstring value;  // decimal for Int, "true"/"false" for Boolean
  bool nil = false;    // a null string: an empty element with xsi:nil="1"
};

// The envelope as UTF-8, without an XML declaration; every value escaped.
std::string BuildSoapEnvelope(const std::wstring& ns, const std::wstring& operation,
                              const std::vector<SoapParam>& params);
// The POST with Host, Content-Length, Content-Type, SOAPAction, Accept and User-Agent, in
// this order and no others.
HttpRequest BuildSoapRequest(const SoapEndpoint& endpoint, const std::wstring& operation, std::string envelope);

// Why a call failed, as far as the caller must tell them apart.
enum class SoapFailure {
  kNone,
  kNotSent,    // no connection was made: no network, or the service refused it
  kTimedOut,   // the service took too long to connect, to answer or to finish
  kCancelled,  // the caller ended it
  kStatus,     // an HTTP status other than 200, 202 and a 500 with a fault
  kFault,      // a SOAP fault
  kBadReply,   // a reply that is not the expected envelope, or broken off
};

struct SoapReply {
  enum class Outcome { Answered, Accepted, Failed };
  Outcome outcome = Outcome::Failed;  // Accepted: status 202, nothing returned
  SoapFailure failure = SoapFailure::kNone;  // set when the outcome is Failed
  unsigned status = 0;                       // the HTTP status, when a reply came
  // The response element's children in the service's namespace, by local name.
  std::map<std::wstring, std::wstring> values;
  std::wstring error;  // why the call failed: no connection, status, fault text, unreadable reply
  std::wstring fault;  // the fault's text, as the service sent it
};

// Reads a reply body of the given status for the operation.
SoapReply ReadSoapReply(XmlPort& xml, const std::wstring& ns, const std::wstring& operation, unsigned status,
                        const std::string& body);
// Sends the operation and reads its reply. `cancel` (may be null) lets another thread end the
// call at once.
SoapReply CallSoap(HttpPort& http, XmlPort& xml, const SoapEndpoint& endpoint, const std::wstring& operation,
                   const std::vector<SoapParam>& params, HttpCancel* cancel = nullptr);

}  // namespace orvane
