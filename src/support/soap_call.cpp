/*
 * Makes one SOAP 1.1 call. BuildSoapEnvelope writes the wrapped request as UTF-8, and
 * BuildSoapRequest puts it in a POST with a fixed header list. CallSoap sends that through the
 * HTTP port, collecting the body up to a size cap, then sorts cancel, timeout, unsent and overlong
 * replies before any XML is parsed. ReadSoapReply turns status and body into a SoapReply that is
 * Answered, Accepted for 202, or Failed with a SoapFailure and an error text.
 */
#include "support/soap_call.h"

#include "base/utf16.h"
#include "support/xml_escape.h"

namespace orvane {
namespace {

// 8u << 20 is 8 MiB; the receive callback stops the transfer once the body would pass it.
constexpr std::size_t kMaxReplyBytes = 8u << 20;  // far above any reply of the service
// A reply holds a handful of elements; a tree far larger is refused while it is read.
constexpr XmlLimits kReplyLimits{10000, 100};
constexpr char kEnvelopeOpen[] =
    "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\" "
    "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
    "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
    "xmlns:soapenc=\"http://schemas.xmlsoap.org/soap/encoding/\">";

// Builds a Failed reply; its status stays 0 unless ReadSoapReply sets it afterwards.
SoapReply Failed(SoapFailure failure, std::wstring why) {
  SoapReply reply;
  reply.failure = failure;
  reply.error = std::move(why);
  return reply;
}

}  // namespace

const wchar_t kSoapEnvelopeNs[] = L"http://schemas.xmlsoap.org/soap/envelope/";

std::string BuildSoapEnvelope(const std::wstring& ns, const std::wstring& operation,
                              const std::vector<SoapParam>& params) {
  // Element names come from this program's own table, never from outside: only values and
  // the namespace need escaping.
  std::string out = kEnvelopeOpen;
  out += "<soap:Body><";
  out += ToUtf8(operation);
  out += " xmlns=\"";
  AppendXmlEscaped(out, ns);
  out += "\">";
  for (const SoapParam& p : params) {
    const std::string name = ToUtf8(p.name);
    // A nil parameter becomes a self-closing element marked xsi:nil, unlike an empty string value,
    // which gives an open and close pair with no text.
    if (p.nil) {
      out += "<" + name + " xsi:nil=\"1\" />";
      continue;
    }
    out += "<" + name + ">";
    AppendXmlEscaped(out, p.value);
    out += "</" + name + ">";
  }
  out += "</";
  out += ToUtf8(operation);
  out += "></soap:Body></soap:Envelope>";
  return out;
}

HttpRequest BuildSoapRequest(const SoapEndpoint& endpoint, const std::wstring& operation, std::string envelope) {
  HttpRequest request;
  request.verb = L"POST";
  request.host = endpoint.host;
  request.port = endpoint.port;
  request.path = endpoint.path;
  request.exact_headers = true;
  // Port 80 is left out of the Host header and any other port is appended, so host "svc" on 8080
  // gives "svc:8080".
  const std::wstring host = endpoint.port == 80 ? endpoint.host : endpoint.host + L":" + std::to_wstring(endpoint.port);
  // SOAPAction joins namespace and operation with no separator and quotes them: "urn:svc/" and
  // "Ping" give "urn:svc/Ping" in quotes.
  request.headers = {{L"Host", host},
                     {L"Content-Length", std::to_wstring(envelope.size())},
                     {L"Content-Type", L"text/xml; charset=utf-8"},
                     {L"SOAPAction", L"\"" + endpoint.ns + operation + L"\""},
                     {L"Accept", L"text/xml"},
                     {L"User-Agent", L"Microsoft-ATL-Native/10.00"}};
  request.body = std::move(envelope);
  return request;
}

namespace {
// The reply of any status but 202.
SoapReply ReadSoapEnvelope(XmlPort& xml, const std::wstring& ns, const std::wstring& operation, unsigned status,
                           const std::string& body);
}  // namespace

SoapReply ReadSoapReply(XmlPort& xml, const std::wstring& ns, const std::wstring& operation, unsigned status,
                        const std::string& body) {
  // A 202 carries no envelope, so its body is not parsed and the reply's status field stays 0.
  if (status == 202) {
    SoapReply reply;
    reply.outcome = SoapReply::Outcome::Accepted;
    return reply;
  }
  SoapReply reply = ReadSoapEnvelope(xml, ns, operation, status, body);
  reply.status = status;
  return reply;
}

namespace {

SoapReply ReadSoapEnvelope(XmlPort& xml, const std::wstring& ns, const std::wstring& operation, unsigned status,
                           const std::string& body) {
  const std::wstring status_text = L"the service answered with status " + std::to_wstring(status);
  // Only 200 and 500 can carry an envelope here; any other status, such as 404, fails as kStatus
  // without parsing.
  if (status != 200 && status != 500) return Failed(SoapFailure::kStatus, status_text);
  XmlElement root;
  std::wstring why;
  // A 500 without a readable fault is an error status, not a reply of ours.
  const SoapFailure unreadable = status == 200 ? SoapFailure::kBadReply : SoapFailure::kStatus;
  // kReplyLimits bounds the tree the reader builds; a parse failure under 200 is kBadReply with
  // the reader's reason, under 500 only the status text.
  if (!xml.Parse(body, kReplyLimits, &root, &why))
    return Failed(unreadable, status == 200 ? L"the reply is not readable XML: " + why : status_text);
  if (root.ns != kSoapEnvelopeNs || root.name != L"Envelope")
    return Failed(unreadable, status == 200 ? L"the reply is not a SOAP envelope" : status_text);
  const XmlElement* soap_body = root.Child(kSoapEnvelopeNs, L"Body");
  if (!soap_body) return Failed(unreadable, status == 200 ? L"the reply has no SOAP body" : status_text);
  // A fault counts under either 200 or 500 and wins over any response element in the same body.
  if (const XmlElement* fault = soap_body->Child(kSoapEnvelopeNs, L"Fault")) {
    // SOAP 1.1 fault children are unqualified.
    const XmlElement* text = fault->Child(L"", L"faultstring");
    SoapReply failed = Failed(SoapFailure::kFault,
                              L"the service reported a fault: " + (text ? text->text : std::wstring(L"(no text)")));
    if (text) failed.fault = text->text;
    return failed;
  }
  if (status != 200) return Failed(SoapFailure::kStatus, L"the service answered with status 500 and no fault");
  const XmlElement* response = soap_body->Child(ns, operation + L"Response");
  if (!response) return Failed(SoapFailure::kBadReply, L"the reply has no " + operation + L"Response element");
  SoapReply reply;
  reply.outcome = SoapReply::Outcome::Answered;
  // Children in other namespaces are skipped; a repeated local name keeps its first text, as map
  // emplace does not overwrite.
  for (const XmlElement& child : response->children)
    if (child.ns == ns) reply.values.emplace(child.name, child.text);
  return reply;
}

}  // namespace

SoapReply CallSoap(HttpPort& http, XmlPort& xml, const SoapEndpoint& endpoint, const std::wstring& operation,
                   const std::vector<SoapParam>& params, HttpCancel* cancel) {
  HttpRequest request = BuildSoapRequest(endpoint, operation, BuildSoapEnvelope(endpoint.ns, operation, params));
  request.cancel = cancel;
  std::string body;
  bool too_long = false;
  // Returning false stops the receive once the next chunk would pass the cap; that chunk is not
  // kept.
  const HttpReply http_reply = http.Send(request, [&](const char* data, std::size_t size) {
    if (body.size() + size > kMaxReplyBytes) {
      too_long = true;
      return false;
    }
    body.append(data, size);
    return true;
  });
  // The adapter's own flags first: a cancelled or timed-out request may also look unsent.
  if (http_reply.cancelled || (cancel && cancel->Cancelled()))
    return Failed(SoapFailure::kCancelled, L"the call was cancelled");
  // Reached only when neither the adapter nor the token reports a cancel; the token is read
  // directly, so a cancel landing as the send returns is still reported as cancelled.
  if (http_reply.timed_out) return Failed(SoapFailure::kTimedOut, L"the service did not answer in time");
  if (!http_reply.sent)
    return Failed(SoapFailure::kNotSent, http_reply.error.empty() ? L"no connection to the service" : http_reply.error);
  // A body stopped at the cap is reported as too long whatever the adapter flagged about the read.
  if (too_long) return Failed(SoapFailure::kBadReply, L"the reply is too long");
  if (http_reply.read_failed) return Failed(SoapFailure::kBadReply, L"the connection broke while the reply was read");
  return ReadSoapReply(xml, endpoint.ns, operation, http_reply.status, body);
}

}  // namespace orvane
