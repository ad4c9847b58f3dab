#!/usr/bin/env python3
"""The update from end to end under Wine: a static update server on 127.0.0.1 (a free port),
a release key pair made for this run, and orvane-cli update against copies of the program in
a scratch folder of the prefix. A release whose signed manifest names a newer version and the
program's exact size and SHA-256 replaces Orvane.exe, leaving nothing else behind; a tampered,
truncated, unsigned, older, mismatched, oversized or error-page release is refused with its
reason, the old program stays as it was, and nothing is left in the program folder or in the
temporary folder. A version file that is missing or names no version is "could not check"
(exit 1), and a server that goes silent ends the check or the download within the limits
(shortened for the test build), with exit 1 and nothing left behind.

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
import time

CLI_TEST, CLI_PRODUCT, PROGRAM, SCRIPTS = sys.argv[1:5]
PREFIX = os.environ["WINEPREFIX"]
SCRATCH = os.path.join(PREFIX, "drive_c", "orvane-update-test")
BASE = "/orvane-latest-version/"

# path -> (status, body); paths not listed answer 404. Status SILENT: the server reads the
# request and says nothing; STALL: it sends the headers and the first STALL_AFTER bytes of
# the body, then nothing more. Both hold the connection until the test ends.
SILENT, STALL, STALL_AFTER = "silent", "stall", 5000
release_stalled = threading.Event()
# Limits of the test build, in ms: connect, idle, overall.
LIMITS = "3000,1500,20000"
served = {}
# Every path asked for, in order.
asked = []


class Handler(http.server.BaseHTTPRequestHandler):
    def do_GET(self):
        asked.append(self.path)
        status, body = served.get(self.path, (404, b"<html><body>404 Not Found</body></html>"))
        if status == SILENT:
            release_stalled.wait(120)
            return
        if status == STALL:
            self.send_response(200)
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body[:STALL_AFTER])
            self.wfile.flush()
            release_stalled.wait(120)
            return
        self.send_response(status)
        self.send_header("Content-Type", "application/octet-stream")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def log_message(self, *args):
        pass


def sign(version, data, key, work):
    """The release files sign-release.sh makes for `data` as `version`: name -> bytes."""
    out = tempfile.mkdtemp(dir=work)
    path = os.path.join(out, "OrvaneB.exe")
    with open(path, "wb") as f:
        f.write(data)
    env = dict(os.environ, ORVANE_RELEASE_KEY=key)
    subprocess.run(["bash", os.path.join(SCRIPTS, "sign-release.sh"), version, path, out], env=env, check=True,
                   stdout=subprocess.DEVNULL)
    files = {}
    for name in ("orvane_manifest.txt", "orvane_manifest.txt.sig", "orvane_appsize.txt", "orvane_version.txt"):
        with open(os.path.join(out, name), "rb") as f:
            files[name] = f.read()
    return files


def publish(version, size=None, program=None, manifest=None, signature=None, program_status=200):
    served.clear()
    del asked[:]
    if version is not None:
        served[BASE + "orvane_version.txt"] = (200, version)
    if size is not None:
        served[BASE + "orvane_appsize.txt"] = (200, str(size).encode())
    if program is not None:
        served[BASE + "OrvaneB.exe"] = (program_status, program)
    if manifest is not None:
        served[BASE + "orvane_manifest.txt"] = (200, manifest)
    if signature is not None:
        served[BASE + "orvane_manifest.txt.sig"] = (200, signature)


def temp_files():
    """Everything in the temporary folders of the prefix's users, folders included."""
    found = set()
    for temp in glob.glob(os.path.join(PREFIX, "drive_c", "users", "*", "Temp")):
        for root, dirs, files in os.walk(temp):
            found.update(os.path.join(root, name) for name in dirs + files)
    return found


def install(case, cli):
    folder = os.path.join(SCRATCH, case)
    os.makedirs(folder)
    shutil.copy(cli, os.path.join(folder, "orvane-cli.exe"))
    shutil.copy(PROGRAM, os.path.join(folder, "Orvane.exe"))
    return folder


def run(case, args, key_hex):
    env = dict(os.environ, ORVANE_TEST_RELEASE_KEY=key_hex, ORVANE_TEST_HTTP_LIMITS=LIMITS)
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
        good = sign("9.9.9", new, key, work)
        manifest, good_sig = good["orvane_manifest.txt"], good["orvane_manifest.txt.sig"]
        assert good["orvane_appsize.txt"] == str(len(new)).encode() and good["orvane_version.txt"] == b"9.9.9"
        temp_before = temp_files()
        temp_leftovers = lambda: sorted(temp_files() - temp_before)

        # The version rules of the check (the installed Orvane.exe says 1.0.0.0).
        # name, version text (None: no version file), exit, what is said (stdout for exit 0)
        checks = [
            ("same version", b"1.0.0.0", 0, "Orvane is up to date."),
            ("other version", b"1.0.0.1", 0, "A new version is available."),
            ("version with a line end", b"1.0.0.0\r\n", 0, "A new version is available."),
            ("html error page", b"<html><body>Server Error</body></html>", 1, "holds no version number"),
            ("no version file", None, 1, "HTTP status 404"),
        ]
        folder = install("check", CLI_TEST)
        for name, text, code, said in checks:
            publish(text)
            rc, out, err = run("check", ["--check"] + address, key_hex)
            expect(rc == code and said in (out if code == 0 else err),
                   "check, %s: %r (exit %d) %s" % (name, said, rc, err.strip()))
            if code != 0:
                expect("up to date" not in out, "check, %s: never called up to date" % name)
        expect(read(os.path.join(folder, "Orvane.exe")) == old, "a check changes nothing")

        # A server that accepts and says nothing, or stops in the middle of the program: the
        # tool ends within the limits with exit 1, and leaves nothing behind.
        stalls = [
            ("silent version file, --check", ["--check"], dict(version=None), BASE + "orvane_version.txt",
             "did not answer in time"),
            ("silent version file, update", [], dict(version=None), BASE + "orvane_version.txt",
             "did not answer in time"),
            ("program stalls", [], dict(version=b"9.9.9", size=len(new), program=new,
                                        manifest=manifest, signature=good_sig), BASE + "OrvaneB.exe",
             "stopped answering"),
        ]
        for name, args, release, stalled_path, said in stalls:
            slug = "stall-" + name.replace(" ", "-").replace(",", "")
            folder = install(slug, CLI_TEST)
            publish(**release)
            served[stalled_path] = (STALL if stalled_path.endswith(".exe") else SILENT,
                                    served.get(stalled_path, (200, b""))[1])
            start = time.monotonic()
            rc, out, err = run(slug, args + address, key_hex)
            took = time.monotonic() - start
            expect(rc == 1 and said in err, "%s: exit 1 and %r (exit %d) %s" % (name, said, rc, err.strip()))
            expect(took < 15, "%s: ended within the limits (%.1f s)" % (name, took))
            expect("up to date" not in out, "%s: never called up to date" % name)
            expect(read(os.path.join(folder, "Orvane.exe")) == old, "%s: the old program is intact" % name)
            expect(sorted(os.listdir(folder)) == ["Orvane.exe", "orvane-cli.exe"],
                   "%s: no other file in the program folder (%s)" % (name, sorted(os.listdir(folder))))
            expect(not temp_leftovers(), "%s: nothing left in the temporary folder %s" % (name, temp_leftovers()))

        # A correctly signed release replaces the program.
        folder = install("signed", CLI_TEST)
        publish(b"9.9.9", len(new), new, manifest, good_sig)
        rc, out, err = run("signed", address, key_hex)
        expect(rc == 0 and "Server version: 9.9.9" in out, "signed release installs (exit %d) %s" % (rc, err.strip()))
        expect(read(os.path.join(folder, "Orvane.exe")) == new, "signed release: Orvane.exe is the new build")
        expect(sorted(os.listdir(folder)) == ["Orvane.exe", "orvane-cli.exe"],
               "signed release: nothing else in the program folder (%s)" % sorted(os.listdir(folder)))
        expect(not temp_leftovers(), "signed release: nothing left in the temporary folder %s" % temp_leftovers())

        tampered = bytearray(new)
        tampered[len(tampered) // 2] ^= 0xFF
        # Another build of the same size, and one of another size, each properly signed.
        same_size = sign("9.9.9", bytes(tampered), key, work)
        other_size = sign("9.9.9", new + b"more", key, work)
        older = sign("0.9", new, key, work)
        same = sign("1.0.0.0", new, key, work)
        other_key_sig = sign("9.9.9", new, other_key, work)["orvane_manifest.txt.sig"]
        signed = dict(manifest=manifest, signature=good_sig)
        program_path = BASE + "OrvaneB.exe"
        # case, version text, release, tool, reason expected, whether the program may be asked for
        refusals = [
            ("tampered", b"9.9.9", dict(size=len(new), program=bytes(tampered), **signed), CLI_TEST, "SHA-256", True),
            ("manifest naming another hash", b"9.9.9",
             dict(size=len(new), program=new, manifest=same_size["orvane_manifest.txt"],
                  signature=same_size["orvane_manifest.txt.sig"]), CLI_TEST, "SHA-256", True),
            ("manifest naming another size", b"9.9.9",
             dict(size=len(new), program=new, manifest=other_size["orvane_manifest.txt"],
                  signature=other_size["orvane_manifest.txt.sig"]), CLI_TEST, "size the signed manifest names", False),
            ("older signed version", b"0.9",
             dict(size=len(new), program=new, manifest=older["orvane_manifest.txt"],
                  signature=older["orvane_manifest.txt.sig"]), CLI_TEST, "not newer", False),
            ("same signed version", b"9.9.9",
             dict(size=len(new), program=new, manifest=same["orvane_manifest.txt"],
                  signature=same["orvane_manifest.txt.sig"]), CLI_TEST, "not newer", False),
            ("oversized announcement", b"9.9.9", dict(size=256 * 1024 * 1024 + 1, program=new, **signed), CLI_TEST,
             "256 MiB", False),
            ("other key", b"9.9.9", dict(size=len(new), program=new, manifest=manifest, signature=other_key_sig),
             CLI_TEST, "signature", False),
            ("unsigned", b"9.9.9", dict(size=len(new), program=new, manifest=manifest), CLI_TEST, "signature", False),
            ("no manifest", b"9.9.9", dict(size=len(new), program=new, signature=good_sig), CLI_TEST, "signature",
             False),
            ("truncated", b"9.9.9", dict(size=len(new), program=new[: len(new) // 2], **signed), CLI_TEST, "size",
             True),
            ("not found", b"9.9.9", dict(size=len(new), **signed), CLI_TEST, "downloaded", True),
            ("server error", b"9.9.9", dict(size=len(new), program=b"<html>500</html>", program_status=500, **signed),
             CLI_TEST, "downloaded", True),
            ("no size", b"9.9.9", dict(program=new, **signed), CLI_TEST, "size", False),
            # The shipped console tool trusts only the release key built into it, whatever the
            # environment says.
            ("shipped tool, test key", b"9.9.9", dict(size=len(new), program=new, **signed), CLI_PRODUCT, "signature",
             False),
        ]
        for case, version, release, cli, said, program_asked in refusals:
            slug = case.replace(" ", "-").replace(",", "")
            folder = install(slug, cli)
            publish(version, **release)
            rc, out, err = run(slug, address, key_hex)
            expect(rc == 1 and said in err, "%s release refused (exit %d): %s" % (case, rc, err.strip()))
            expect(read(os.path.join(folder, "Orvane.exe")) == old, "%s release: the old program is intact" % case)
            expect(sorted(os.listdir(folder)) == ["Orvane.exe", "orvane-cli.exe"],
                   "%s release: no other file in the program folder (%s)" % (case, sorted(os.listdir(folder))))
            expect(not temp_leftovers(), "%s release: nothing left in the temporary folder %s" % (case, temp_leftovers()))
            if not program_asked:
                expect(program_path not in asked, "%s release: refused before the program was downloaded" % case)

        rc, out, err = run("check", ["--server", "https://127.0.0.1"], key_hex)
        expect(rc == 2, "an https address is a usage error (exit %d)" % rc)
    finally:
        release_stalled.set()
        server.shutdown()
        shutil.rmtree(work, ignore_errors=True)
        shutil.rmtree(SCRATCH, ignore_errors=True)
    print("%d failed" % len(failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
