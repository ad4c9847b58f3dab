#!/usr/bin/python3
"""Drives the real browsers (Debian's firefox-esr and chromium) headless against a small site
served on 127.0.0.1 so that their profile databases hold every kind of trace the cleaners
handle: history, cookies, cache, form history and typed addresses.

    browser-fixtures.py firefox PROFILE_DIR
    browser-fixtures.py chromium USER_DATA_DIR

Typed addresses are typed into the address bar (Firefox, through Marionette's chrome context)
or navigated with the "typed" transition (Chromium, through the DevTools protocol)."""
import http.server
import json
import os
import socket
import subprocess
import sys
import threading
import time
import urllib.request

PAGE = """<!doctype html><html><head><title>{title}</title>
<link rel="stylesheet" href="/style.css"></head><body>
<h1>{title}</h1><img src="/logo.png" alt="logo"><a href="/page2">next</a>
<form action="/search" method="get"><input type="text" name="q" id="q">
<input type="email" name="email" id="email"><button id="go" type="submit">Go</button></form>
</body></html>"""

PNG = bytes.fromhex("89504e470d0a1a0a0000000d4948445200000001000000010806000000"
                    "1f15c4890000000d4944415478da63f8cfc0f01f0005000201a5b0e2b20000000049454e44ae426082")


class Site(http.server.BaseHTTPRequestHandler):
    def log_message(self, *args):
        pass

    def do_GET(self):
        path = self.path.split("?")[0]
        cookie = {"/": "sid=abc123", "/page2": "theme=dark", "/search": "last=shoes"}.get(path)
        if path in ("/", "/page2", "/search", "/typed"):
            body = PAGE.format(title={"/": "Orvane test home", "/page2": "Second page",
                                      "/search": "Results", "/typed": "Typed page"}[path]).encode()
            kind = "text/html; charset=utf-8"
        elif path == "/style.css":
            body, kind = b"body { color: #222; }\n", "text/css"
        elif path == "/logo.png":
            body, kind = PNG, "image/png"
        else:
            self.send_error(404)
            return
        self.send_response(200)
        self.send_header("Content-Type", kind)
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Cache-Control", "max-age=86400")
        self.send_header("Last-Modified", "Mon, 07 Dec 2026 10:00:00 GMT")
        if cookie:
            self.send_header("Set-Cookie", cookie + "; Max-Age=31536000; Path=/")
        self.end_headers()
        self.wfile.write(body)


# A fixed port keeps the addresses in the saved databases the same from one run to the next.
SITE_PORT = 47913


def serve():
    server = http.server.ThreadingHTTPServer(("127.0.0.1", SITE_PORT), Site)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server, "http://127.0.0.1:%d" % server.server_address[1]


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def wait_for(check, seconds, what):
    end = time.time() + seconds
    while time.time() < end:
        try:
            result = check()
            if result:
                return result
        except OSError:
            pass
        time.sleep(0.3)
    raise SystemExit("timed out waiting for " + what)


# ---- Firefox through Marionette ----

class Marionette:
    def __init__(self, port):
        self.sock = wait_for(lambda: socket.create_connection(("127.0.0.1", port), timeout=60), 60, "Marionette")
        self.buffer = b""
        self.next_id = 0
        self._read()  # greeting

    def _read(self):
        while b":" not in self.buffer:
            self.buffer += self.sock.recv(65536)
        length, rest = self.buffer.split(b":", 1)
        while len(rest) < int(length):
            rest += self.sock.recv(65536)
        self.buffer = rest[int(length):]
        return json.loads(rest[:int(length)])

    def call(self, name, params=None):
        self.next_id += 1
        data = json.dumps([0, self.next_id, name, params or {}]).encode()
        self.sock.sendall(str(len(data)).encode() + b":" + data)
        while True:
            reply = self._read()
            if reply[0] == 1 and reply[1] == self.next_id:
                if reply[2]:
                    raise RuntimeError("%s: %s" % (name, reply[2]))
                return reply[3]


def element(result):
    value = result["value"] if "value" in result else result
    return next(iter(value.values()))


USER_JS = """user_pref("marionette.port", {port});
user_pref("browser.shell.checkDefaultBrowser", false);
user_pref("browser.startup.homepage_override.mstone", "ignore");
user_pref("browser.aboutwelcome.enabled", false);
user_pref("app.update.enabled", false);
user_pref("app.normandy.enabled", false);
user_pref("datareporting.policy.dataSubmissionEnabled", false);
user_pref("datareporting.healthreport.uploadEnabled", false);
user_pref("toolkit.telemetry.enabled", false);
user_pref("extensions.update.enabled", false);
user_pref("browser.safebrowsing.malware.enabled", false);
user_pref("browser.safebrowsing.phishing.enabled", false);
user_pref("network.captive-portal-service.enabled", false);
user_pref("network.connectivity-service.enabled", false);
user_pref("network.proxy.type", 0);
user_pref("browser.newtabpage.enabled", false);
user_pref("browser.urlbar.suggest.searches", false);
user_pref("services.settings.server", "http://127.0.0.1:9/");
user_pref("browser.cache.disk.enable", true);
user_pref("browser.formfill.enable", true);
"""


def firefox(profile):
    os.makedirs(profile, exist_ok=True)
    port = free_port()
    with open(os.path.join(profile, "user.js"), "w") as f:
        f.write(USER_JS.format(port=port))
    server, base = serve()
    browser = subprocess.Popen(["firefox-esr", "--headless", "--marionette", "-remote-allow-system-access", "--no-remote", "-profile", profile,
                                "about:blank"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        m = Marionette(port)
        m.call("WebDriver:NewSession", {"capabilities": {}})
        for path in ("/", "/page2", "/", "/page2"):
            m.call("WebDriver:Navigate", {"url": base + path})
        field = element(m.call("WebDriver:FindElement", {"using": "css selector", "value": "#q"}))
        m.call("WebDriver:ElementSendKeys", {"id": field, "text": "shoes"})
        mail = element(m.call("WebDriver:FindElement", {"using": "css selector", "value": "#email"}))
        m.call("WebDriver:ElementSendKeys", {"id": mail, "text": "tester@example.com"})
        m.call("WebDriver:ElementClick", {"id": element(m.call("WebDriver:FindElement",
                                                                {"using": "css selector", "value": "#go"}))})
        time.sleep(1)
        # A typed address: typed into the address bar and entered, as a person would.
        m.call("Marionette:SetContext", {"value": "chrome"})
        bar = element(m.call("WebDriver:FindElement", {"using": "css selector", "value": "#urlbar-input"}))
        m.call("WebDriver:ElementClick", {"id": bar})
        m.call("WebDriver:ElementSendKeys", {"id": bar, "text": base + "/typed\ue007"})
        m.call("Marionette:SetContext", {"value": "content"})
        time.sleep(3)
        try:
            m.call("Marionette:Quit", {"flags": ["eAttemptQuit"]})
        except (RuntimeError, OSError):
            pass
        browser.wait(60)
    finally:
        if browser.poll() is None:
            browser.terminate()
            browser.wait(30)
        server.shutdown()


# ---- Chromium through the DevTools protocol ----

def chromium(user_data):
    import asyncio
    import websockets

    port = free_port()
    server, base = serve()
    browser = subprocess.Popen(["chromium", "--headless=new", "--no-sandbox", "--disable-background-networking",
                                "--disable-component-update", "--disable-sync", "--no-first-run", "--disable-gpu",
                                "--disable-quic", "--password-store=basic", "--user-data-dir=" + user_data,
                                "--remote-debugging-port=%d" % port, "about:blank"],
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def page_socket():
        with urllib.request.urlopen("http://127.0.0.1:%d/json/list" % port, timeout=5) as r:
            pages = [t for t in json.load(r) if t["type"] == "page"]
            return pages[0]["webSocketDebuggerUrl"] if pages else None

    async def drive():
        async with websockets.connect(wait_for(page_socket, 60, "Chromium"), max_size=None) as ws:
            counter = [0]

            async def call(method, params=None):
                counter[0] += 1
                await ws.send(json.dumps({"id": counter[0], "method": method, "params": params or {}}))
                while True:
                    reply = json.loads(await ws.recv())
                    if reply.get("id") == counter[0]:
                        if "error" in reply:
                            raise RuntimeError("%s: %s" % (method, reply["error"]))
                        return reply.get("result")

            async def go(url, transition="link"):
                await call("Page.navigate", {"url": url, "transitionType": transition})
                await asyncio.sleep(1.5)

            await call("Page.enable")
            for path in ("/", "/page2", "/", "/page2", "/"):
                await go(base + path)
            await go(base + "/typed", "typed")
            await go(base + "/")
            for field, text in (("#q", "shoes"), ("#email", "tester@example.com")):
                await call("Runtime.evaluate", {"expression": "document.querySelector('%s').focus()" % field})
                await call("Input.insertText", {"text": text})
            await call("Runtime.evaluate", {"expression": "document.querySelector('#go').click()"})
            await asyncio.sleep(3)
            # A clean shutdown writes everything out.
            await call("Browser.close")

    try:
        asyncio.run(drive())
    except (websockets.exceptions.ConnectionClosed, ConnectionResetError):
        pass
    finally:
        try:
            browser.wait(60)
        except subprocess.TimeoutExpired:
            browser.terminate()
            browser.wait(30)
        server.shutdown()


if __name__ == "__main__":
    {"firefox": firefox, "chromium": chromium}[sys.argv[1]](sys.argv[2])
