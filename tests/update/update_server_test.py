#!/usr/bin/env python3
"""The update from end to end under Wine: a static update server on 127.0.0.1 (a free port),
a release key pair made for this run, and orvane-cli update against copies of the program in
a scratch folder of the prefix. A correctly signed release replaces Orvane.exe; a tampered,
truncated, unsigned or error-page release is refused and the old program stays as it was.

  update_server_test.py ORVANE-CLI-TESTKEY.exe ORVANE-CLI.exe ORVANE.exe SCRIPTS-FOLDER
Runs inside scripts/wine-session.sh (WINEPREFIX set)."""
import glob
import http.server
import os
import shutil
import subprocess
import sys
import tempfile
import threading

CLI_TEST, CLI_PRODUCT, PROGRAM, SCRIPTS = sys.argv[1:5]
PREFIX = os.environ["WINEPREFIX"]
SCRATCH = os.path.join(PREFIX, "drive_c", "orvane-update-test")
BASE = "/orvane-latest-version/"

# path -> (status, body); paths not listed answer 404.
served = {}


class Handler(http.server.BaseHTTPRequestHandler):
    def do_GET(self):
        status, body = served.get(self.path, (404, b"<html><body>404 Not Found</body></html>"))
        self.send_response(status)
        self.send_header("Content-Type", "application/octet-stream")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def log_message(self, *args):
        pass


def sign(data, key, work):
    path = os.path.join(work, "release.bin")
    with open(path, "wb") as f:
        f.write(data)
    env = dict(os.environ, ORVANE_RELEASE_KEY=key)
    subprocess.run(["bash", os.path.join(SCRIPTS, "sign-release.sh"), path, path + ".sig"], env=env, check=True,
                   stdout=subprocess.DEVNULL)
    with open(path + ".sig", "rb") as f:
        return f.read()


def publish(version, size=None, program=None, signature=None, program_status=200):
    served.clear()
    if version is not None:
        served[BASE + "orvane_version.txt"] = (200, version)
    if size is not None:
        served[BASE + "orvane_appsize.txt"] = (200, str(size).encode())
    if program is not None:
        served[BASE + "OrvaneB.exe"] = (program_status, program)
    if signature is not None:
        served[BASE + "OrvaneB.exe.sig"] = (200, signature)


def install(case, cli):
    folder = os.path.join(SCRATCH, case)
    os.makedirs(folder)
    shutil.copy(cli, os.path.join(folder, "orvane-cli.exe"))
    shutil.copy(PROGRAM, os.path.join(folder, "Orvane.exe"))
    return folder


def run(case, args, key_hex):
    env = dict(os.environ, ORVANE_TEST_RELEASE_KEY=key_hex)
    exe = "C:\\orvane-update-test\\" + case + "\\orvane-cli.exe"
    done = subprocess.run(["wine", exe, "update"] + args, env=env, capture_output=True, timeout=120,
                          cwd=os.path.join(SCRATCH, case))
    return done.returncode, done.stdout.decode("utf-8", "replace"), done.stderr.decode("utf-8", "replace")


def read(path):
    with open(path, "rb") as f:
        return f.read()


def main():
    failures = []

    def expect(ok, what):
        print(("ok   " if ok else "FAIL ") + what)
        if not ok:
            failures.append(what)

    shutil.rmtree(SCRATCH, ignore_errors=True)
    os.makedirs(SCRATCH)
    work = tempfile.mkdtemp(prefix="orvane-update-")
    key = os.path.join(work, "test-release-key.pem")
    subprocess.run(["openssl", "ecparam", "-name", "prime256v1", "-genkey", "-noout", "-out", key], check=True)
    key_hex = subprocess.run(["bash", os.path.join(SCRIPTS, "release-public-key.sh"), key], check=True,
                             capture_output=True, text=True).stdout.strip()
    other_key = os.path.join(work, "other-key.pem")
    subprocess.run(["openssl", "ecparam", "-name", "prime256v1", "-genkey", "-noout", "-out", other_key], check=True)

    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    address = ["--server", "http://127.0.0.1:%d" % server.server_address[1]]
    try:
        old = read(PROGRAM)
        new = old + b"\0orvane update test build\0"  # a program file that differs from the installed one
        good_sig = sign(new, key, work)
        temp_leftovers = lambda: glob.glob(os.path.join(PREFIX, "drive_c", "users", "*", "Temp", "Orvane.exe"))

        # The version rules of the check (the installed Orvane.exe says 1.0.0.0).
        checks = [
            ("same version", b"1.0.0.0", "Orvane is up to date."),
            ("other version", b"1.0.0.1", "A new version is available."),
            ("version with a line end", b"1.0.0.0\r\n", "A new version is available."),
            ("html error page", b"<html><body>Server Error</body></html>", "Orvane is up to date."),
        ]
        folder = install("check", CLI_TEST)
        for name, text, said in checks:
            publish(text)
            rc, out, err = run("check", ["--check"] + address, key_hex)
            expect(rc == 0 and said in out, "check, %s: %r (exit %d)" % (name, said, rc))
        expect(read(os.path.join(folder, "Orvane.exe")) == old, "a check changes nothing")

        # A correctly signed release replaces the program.
        folder = install("signed", CLI_TEST)
        publish(b"9.9.9", len(new), new, good_sig)
        rc, out, err = run("signed", address, key_hex)
        expect(rc == 0 and "Server version: 9.9.9" in out, "signed release installs (exit %d) %s" % (rc, err.strip()))
        expect(read(os.path.join(folder, "Orvane.exe")) == new, "signed release: Orvane.exe is the new build")
        expect(not os.path.exists(os.path.join(folder, "Orvane.exe.bak")), "signed release: no backup left")
        expect(not temp_leftovers(), "signed release: nothing left in the temporary folder")

        tampered = bytearray(new)
        tampered[len(tampered) // 2] ^= 0xFF
        refusals = [
            ("tampered", dict(size=len(new), program=bytes(tampered), signature=good_sig), CLI_TEST, "signature"),
            ("other key", dict(size=len(new), program=new, signature=sign(new, other_key, work)), CLI_TEST,
             "signature"),
            ("unsigned", dict(size=len(new), program=new), CLI_TEST, "signature"),
            ("truncated", dict(size=len(new), program=new[: len(new) // 2], signature=good_sig), CLI_TEST, "size"),
            ("not found", dict(size=len(new), signature=good_sig), CLI_TEST, "downloaded"),
            ("server error", dict(size=len(new), program=b"<html>500</html>", signature=good_sig,
                                  program_status=500), CLI_TEST, "downloaded"),
            ("no size", dict(program=new, signature=good_sig), CLI_TEST, "size"),
            # The shipped console tool trusts only the release key built into it, whatever the
            # environment says.
            ("shipped tool, test key", dict(size=len(new), program=new, signature=good_sig), CLI_PRODUCT, "signature"),
        ]
        for case, release, cli, said in refusals:
            slug = case.replace(" ", "-").replace(",", "")
            folder = install(slug, cli)
            publish(b"9.9.9", **release)
            rc, out, err = run(slug, address, key_hex)
            expect(rc == 1 and said in err, "%s release refused (exit %d): %s" % (case, rc, err.strip()))
            expect(read(os.path.join(folder, "Orvane.exe")) == old, "%s release: the old program is intact" % case)
            expect(sorted(os.listdir(folder)) == ["Orvane.exe", "orvane-cli.exe"],
                   "%s release: no other file in the program folder" % case)
            expect(not temp_leftovers(), "%s release: nothing left in the temporary folder" % case)

        rc, out, err = run("check", ["--server", "https://127.0.0.1"], key_hex)
        expect(rc == 2, "an https address is a usage error (exit %d)" % rc)
    finally:
        server.shutdown()
        shutil.rmtree(work, ignore_errors=True)
        shutil.rmtree(SCRATCH, ignore_errors=True)
    print("%d failed" % len(failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
