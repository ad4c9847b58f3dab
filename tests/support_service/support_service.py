#!/usr/bin/python3
"""A SOAP 1.1 support service for the tests, standard library only.

Implements the two operations of support.wsdl on 127.0.0.1 and a free port (written to the
file named by --port-file). Every request to /service.asmx is checked as it arrived on the
wire: request line, header names in order and their values, and the envelope, parsed and
compared with the WSDL (namespaces, prefixes, parameter order and types). A request with
problems gets status 400; the last request and its problems are at GET /_last as JSON.

POST /_control with a JSON object sets what the next replies do:
  {"reply": "answer" | "fault" | "accepted" | "refuse" | "error" | "silent", "log_id": 4711,
   "status": 1, "comments": "...", "commands": "...", "http_status": 503, "silent_seconds": 8}
"error" answers with http_status and a plain text; "silent" reads the request, then says
nothing for silent_seconds and closes the connection.
GET /_quit ends the service; it also ends by itself after --idle seconds without requests.
"""
import argparse
import io
import json
import os
import threading
import time
import xml.etree.ElementTree as ET
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

WSDL = "http://schemas.xmlsoap.org/wsdl/"
XSD = "http://www.w3.org/2001/XMLSchema"
XSI = "http://www.w3.org/2001/XMLSchema-instance"
SOAP_ENV = "http://schemas.xmlsoap.org/soap/envelope/"
SOAP_ENC = "http://schemas.xmlsoap.org/soap/encoding/"
EXPECTED_PREFIXES = {"soap": SOAP_ENV, "xsi": XSI, "xsd": XSD, "soapenc": SOAP_ENC}
HEADER_ORDER = ["Host", "Content-Length", "Content-Type", "SOAPAction", "Accept", "User-Agent"]


def read_wsdl(path):
    """The target namespace and, per element, its children as (name, type) in order."""
    root = ET.parse(path).getroot()
    ns = root.get("targetNamespace")
    elements = {}
    for schema in root.iter("{%s}schema" % XSD):
        for element in schema.findall("{%s}element" % XSD):
            seq = element.find("{%s}complexType/{%s}sequence" % (XSD, XSD))
            elements[element.get("name")] = [(c.get("name"), c.get("type").split(":")[1])
                                             for c in seq.findall("{%s}element" % XSD)]
    return ns, elements


class State:
    def __init__(self):
        self.lock = threading.Lock()
        self.control = {"reply": "answer", "log_id": 4711, "status": 1,
                        "comments": "", "commands": ""}
        self.last = None
        self.seen = time.time()


def escape(text):
    return (text.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")
            .replace("\r", "&#13;"))


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    server_version = "SupportTestService/1.0"

    def log_message(self, *args):
        pass

    def send(self, status, body, content_type="text/xml; charset=utf-8"):
        data = body.encode("utf-8")
        self.send_response(status)
        self.send_header("Content-Type", content_type)
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        self.wfile.write(data)

    def do_GET(self):
        state = self.server.state
        state.seen = time.time()
        if self.path == "/_last":
            with state.lock:
                self.send(200, json.dumps(state.last, ensure_ascii=False), "application/json")
        elif self.path == "/_quit":
            self.send(200, "bye", "text/plain")
            threading.Thread(target=self.server.shutdown, daemon=True).start()
        else:
            self.send(404, "not here", "text/plain")

    def do_POST(self):
        state = self.server.state
        state.seen = time.time()
        length = int(self.headers.get("Content-Length", "0"))
        body = self.rfile.read(length)
        if self.path == "/_control":
            with state.lock:
                state.control.update(json.loads(body.decode("utf-8")))
            self.send(200, "{}", "application/json")
            return
        problems = []
        record = {"request_line": self.requestline, "headers": list(self.headers.items()),
                  "operation": None, "params": {}, "problems": problems}
        operation = self.check(body, record, problems)
        with state.lock:
            state.last = record
            control = dict(state.control)
        if problems:
            self.send(400, "\n".join(problems), "text/plain")
            return
        self.answer(operation, record["params"], control)

    def check(self, body, record, problems):
        ns, elements = self.server.wsdl
        if self.command != "POST" or self.path != "/service.asmx" or self.request_version != "HTTP/1.1":
            problems.append("request line: %s" % self.requestline)
        names = [name for name, _ in self.headers.items()]
        if names != HEADER_ORDER:
            problems.append("headers: %s" % names)
        port = self.server.server_address[1]
        expected_host = "127.0.0.1" if port == 80 else "127.0.0.1:%d" % port
        if self.headers.get("Host") != expected_host:
            problems.append("Host: %s" % self.headers.get("Host"))
        if self.headers.get("Content-Length") != str(len(body)):
            problems.append("Content-Length: %s for %d bytes" % (self.headers.get("Content-Length"), len(body)))
        if self.headers.get("Content-Type") != "text/xml; charset=utf-8":
            problems.append("Content-Type: %s" % self.headers.get("Content-Type"))
        if self.headers.get("Accept") != "text/xml":
            problems.append("Accept: %s" % self.headers.get("Accept"))
        if self.headers.get("User-Agent") != "Microsoft-ATL-Native/10.00":
            problems.append("User-Agent: %s" % self.headers.get("User-Agent"))
        if body.lstrip().startswith(b"<?xml"):
            problems.append("the body has an XML declaration")
        prefixes = {}
        try:
            events = ET.iterparse(io.BytesIO(body), events=("start-ns",))
            for _, (prefix, uri) in events:
                prefixes.setdefault(prefix, uri)
            root = ET.fromstring(body)
        except ET.ParseError as e:
            problems.append("envelope does not parse: %s" % e)
            return None
        for prefix, uri in EXPECTED_PREFIXES.items():
            if prefixes.get(prefix) != uri:
                problems.append("prefix %s declared as %s" % (prefix, prefixes.get(prefix)))
        if root.tag != "{%s}Envelope" % SOAP_ENV:
            problems.append("root element %s" % root.tag)
            return None
        children = list(root)
        if len(children) != 1 or children[0].tag != "{%s}Body" % SOAP_ENV:
            problems.append("envelope children %s" % [c.tag for c in children])
            return None
        calls = list(children[0])
        if len(calls) != 1 or not calls[0].tag.startswith("{%s}" % ns):
            problems.append("body children %s" % [c.tag for c in calls])
            return None
        operation = calls[0].tag[len(ns) + 2:]
        record["operation"] = operation
        if self.headers.get("SOAPAction") != '"%s%s"' % (ns, operation):
            problems.append("SOAPAction: %s" % self.headers.get("SOAPAction"))
        if operation not in elements:
            problems.append("unknown operation %s" % operation)
            return None
        params = list(calls[0])
        expected = elements[operation]
        if [p.tag for p in params] != ["{%s}%s" % (ns, name) for name, _ in expected]:
            problems.append("parameters %s" % [p.tag for p in params])
            return None
        for param, (name, kind) in zip(params, expected):
            if len(param):
                problems.append("%s has child elements" % name)
            value = param.text or ""
            if param.get("{%s}nil" % XSI) in ("1", "true"):
                value = None
            elif kind == "int":
                try:
                    int(value)
                except ValueError:
                    problems.append("%s is not an int: %r" % (name, value))
            record["params"][name] = value
        return operation

    def answer(self, operation, params, control):
        ns, _ = self.server.wsdl
        reply = control["reply"]
        if reply == "silent":
            time.sleep(float(control.get("silent_seconds", 8)))
            self.close_connection = True
            return
        if reply == "error":
            self.send(int(control.get("http_status", 503)), "Service Unavailable", "text/plain")
            return
        if reply == "accepted":
            self.send(202, "")
            return
        if reply == "fault":
            self.send(500, '<?xml version="1.0" encoding="utf-8"?>'
                      '<s:Envelope xmlns:s="%s"><s:Body><s:Fault><faultcode>s:Server</faultcode>'
                      '<faultstring>The service is resting</faultstring></s:Fault></s:Body></s:Envelope>'
                      % SOAP_ENV)
            return
        if operation == "ReportComputerLog":
            ok = reply != "refuse"
            inner = ("<t:ReportComputerLogResult>%s</t:ReportComputerLogResult><t:LogID>%d</t:LogID>"
                     % ("true" if ok else "false", control["log_id"] if ok else -1))
        else:
            status = control["status"] if reply != "refuse" else 0
            inner = ("<t:GetStatusResult>%d</t:GetStatusResult><t:Comments>%s</t:Comments>"
                     "<t:SolutionCommands>%s</t:SolutionCommands>"
                     % (status, escape(control["comments"]), escape(control["commands"])))
        # Other prefixes than the request's, so a reader must resolve namespaces.
        self.send(200, '<?xml version="1.0" encoding="utf-8"?>'
                  '<s:Envelope xmlns:s="%s" xmlns:t="%s"><s:Body><t:%sResponse>%s</t:%sResponse>'
                  '</s:Body></s:Envelope>' % (SOAP_ENV, ns, operation, inner, operation))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--port-file", required=True)
    parser.add_argument("--idle", type=float, default=120)
    args = parser.parse_args()
    here = os.path.dirname(os.path.abspath(__file__))
    server = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    server.state = State()
    server.wsdl = read_wsdl(os.path.join(here, "support.wsdl"))

    def watchdog():
        while True:
            time.sleep(1)
            if time.time() - server.state.seen > args.idle:
                server.shutdown()
                return
    threading.Thread(target=watchdog, daemon=True).start()
    temp = args.port_file + ".part"
    with open(temp, "w") as f:
        f.write(str(server.server_address[1]))
    os.replace(temp, args.port_file)
    server.serve_forever()
    try:
        os.remove(args.port_file)
    except OSError:
        pass


if __name__ == "__main__":
    main()
