#!/usr/bin/python3
"""Scales the browser fixtures (databases the real Firefox and Chromium made, see
make-browser-fixtures.sh) up to a profile of a heavy user, laid out twice:

    bench-peer-profiles.py FIXTURES OUT [VISITS] [ITEMS]
    bench-peer-profiles.py left linux|windows ROOT   what is left of the traces, one line


    OUT/windows/AppData/...   as on Windows: Firefox under the roaming application data
                              (profiles.ini, Profiles\\<name>) with its cache under the local
                              one; Chrome under the local "Google\\Chrome\\User Data\\Default"
    OUT/linux/...             a Linux home: ~/.mozilla/firefox, ~/.config/chromium and the
                              caches under ~/.cache

Each browser gets VISITS history visits (one address each, so every visit is a row of its
own to list and remove), ITEMS cookies, ITEMS form entries and ITEMS cache files. The rows
are the browser's own fixture rows repeated with new addresses, names and values, so every
column the browser wrote keeps a value of the kind the browser writes. The databases get the
page size and journal the browsers use (Firefox 32 KiB pages in WAL mode, Chromium 4 KiB)."""
import os
import random
import shutil
import sqlite3
import sys

PROFILE = "bench.default-release"


def copy_fixture(fixtures, name, dest):
    os.makedirs(os.path.dirname(dest), exist_ok=True)
    shutil.copyfile(os.path.join(fixtures, name), dest)
    return sqlite3.connect(dest)


def finish(db, page_size, wal):
    db.commit()
    db.execute("PRAGMA page_size=%d" % page_size)
    db.execute("VACUUM")
    if wal:
        db.execute("PRAGMA journal_mode=WAL")
    db.close()


def host_of(i):
    return "site%d.example.org" % (i % 2000)


def firefox(fixtures, profile, visits, items):
    rng = random.Random(1)
    places = copy_fixture(fixtures, "firefox-places.sqlite", os.path.join(profile, "places.sqlite"))
    first_origin = places.execute("SELECT max(id) FROM moz_origins").fetchone()[0] + 1
    places.executemany("INSERT INTO moz_origins (id, prefix, host, frecency) VALUES (?, 'https://', ?, 100)",
                       [(first_origin + h, host_of(h)) for h in range(2000)])
    first_place = places.execute("SELECT max(id) FROM moz_places").fetchone()[0] + 1
    first_visit = places.execute("SELECT max(id) FROM moz_historyvisits").fetchone()[0] + 1
    when = 1797099360000000
    rows, visit_rows, typed = [], [], []
    for i in range(visits):
        place = first_place + i
        host = host_of(i)
        url = "https://%s/articles/%d/story-%d.html?ref=feed" % (host, i // 7, i)
        typed_mark = 1 if i % 100 == 0 else 0
        rows.append((place, url, "Story %d on %s" % (i, host), host[::-1] + ".", 1, typed_mark, 100,
                     when + i * 1000, "g%011d" % i, rng.getrandbits(48), first_origin + i % 2000))
        visit_rows.append((first_visit + i, 0, place, when + i * 1000, 2 if typed_mark else 1))
        if typed_mark:
            typed.append((place, host[:4]))
    places.executemany("INSERT INTO moz_places (id, url, title, rev_host, visit_count, typed, frecency,"
                       " last_visit_date, guid, url_hash, origin_id) VALUES (?,?,?,?,?,?,?,?,?,?,?)", rows)
    places.executemany("INSERT INTO moz_historyvisits (id, from_visit, place_id, visit_date, visit_type, session)"
                       " VALUES (?,?,?,?,?,0)", visit_rows)
    places.executemany("INSERT OR IGNORE INTO moz_inputhistory (place_id, input, use_count) VALUES (?,?,1)", typed)
    finish(places, 32768, True)

    cookies = copy_fixture(fixtures, "firefox-cookies.sqlite", os.path.join(profile, "cookies.sqlite"))
    cookies.execute("CREATE TEMP TABLE n AS WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n"
                    " WHERE i < %d) SELECT i FROM n" % (items - 1))
    cookies.execute("INSERT INTO moz_cookies (originAttributes, name, value, host, path, expiry, lastAccessed,"
                    " creationTime, isSecure, isHttpOnly, inBrowserElement, sameSite, schemeMap,"
                    " isPartitionedAttributeSet, updateTime)"
                    " SELECT c.originAttributes, c.name || n.i, hex(randomblob(12)), 'site' || (n.i % 2000) ||"
                    " '.example.org', c.path, c.expiry, c.lastAccessed + n.i, c.creationTime + n.i, 1,"
                    " c.isHttpOnly, c.inBrowserElement, c.sameSite, 2, c.isPartitionedAttributeSet,"
                    " c.updateTime + n.i FROM n, (SELECT * FROM moz_cookies ORDER BY id LIMIT 1) c")
    finish(cookies, 32768, True)

    forms = copy_fixture(fixtures, "firefox-formhistory.sqlite", os.path.join(profile, "formhistory.sqlite"))
    forms.executemany("INSERT INTO moz_formhistory (fieldname, value, timesUsed, firstUsed, lastUsed, guid)"
                      " VALUES (?,?,1,?,?,?)",
                      [(("q", "email", "name", "city")[i % 4], "entry %d" % i, 1797099359498000 + i,
                        1797099359498000 + i, "f%015d" % i) for i in range(items)])
    finish(forms, 32768, True)


def chromium(fixtures, profile, visits, items):
    history = copy_fixture(fixtures, "chrome-history.sqlite", os.path.join(profile, "History"))
    first_url = history.execute("SELECT max(id) FROM urls").fetchone()[0] + 1
    first_visit = history.execute("SELECT max(id) FROM visits").fetchone()[0] + 1
    when = 13441572980000000
    urls, visit_rows = [], []
    for i in range(visits):
        host = host_of(i)
        typed = 1 if i % 100 == 0 else 0
        urls.append((first_url + i, "https://%s/articles/%d/story-%d.html?ref=feed" % (host, i // 7, i),
                     "Story %d on %s" % (i, host), 1, typed, when + i * 1000))
        visit_rows.append((first_visit + i, first_url + i, when + i * 1000, 805306369 if typed else 805306368,
                           1500000 + i))
    history.executemany("INSERT INTO urls (id, url, title, visit_count, typed_count, last_visit_time)"
                        " VALUES (?,?,?,?,?,?)", urls)
    history.executemany("INSERT INTO visits (id, url, visit_time, from_visit, transition, segment_id,"
                        " visit_duration, is_known_to_sync, consider_for_ntp_most_visited, visited_link_id)"
                        " VALUES (?,?,?,0,?,0,?,0,1,0)", visit_rows)
    finish(history, 4096, False)

    cookies = copy_fixture(fixtures, "chrome-cookies.sqlite", os.path.join(profile, "Cookies"))
    cookies.execute("CREATE TEMP TABLE n AS WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n"
                    " WHERE i < %d) SELECT i FROM n" % (items - 1))
    cookies.execute("INSERT INTO cookies SELECT c.creation_utc + n.i, 'site' || (n.i % 2000) || '.example.org',"
                    " c.top_frame_site_key, c.name || n.i, c.value, randomblob(48), c.path, c.expires_utc,"
                    " 1, c.is_httponly, c.last_access_utc + n.i, c.has_expires, c.is_persistent, c.priority,"
                    " c.samesite, 2, 443, c.last_update_utc + n.i, c.source_type, c.has_cross_site_ancestor"
                    " FROM n, (SELECT * FROM cookies LIMIT 1) c")
    finish(cookies, 4096, False)

    webdata = copy_fixture(fixtures, "chrome-webdata.sqlite", os.path.join(profile, "Web Data"))
    webdata.executemany("INSERT INTO autofill (name, value, value_lower, date_created, date_last_used, count)"
                        " VALUES (?,?,?,?,?,1)",
                        [(("q", "email", "name", "city")[i % 4], "Entry %d" % i, "entry %d" % i,
                          1797099376 + i, 1797099376 + i) for i in range(items)])
    finish(webdata, 4096, False)


def cache_files(listing, folder, items, name_of):
    """The browser's own cache files of the fixture, then `items` entries named as it names them."""
    rng = random.Random(2)
    with open(listing) as f:
        names = [line.strip() for line in f if line.strip()]
    names += [name_of(i) for i in range(items)]
    for name in names:
        path = os.path.join(folder, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as out:
            out.write(rng.randbytes(rng.randrange(256, 4096)))


def profiles_ini(path, profile_path):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", newline="\n") as f:
        f.write("[Install4F96D1932A9F858E]\nDefault=%s\nLocked=1\n\n"
                "[Profile0]\nName=default-release\nIsRelative=1\nPath=%s\nDefault=1\n\n"
                "[General]\nStartWithLastProfile=1\nVersion=2\n" % (profile_path, profile_path))


def main():
    fixtures, out = sys.argv[1], sys.argv[2]
    visits = int(sys.argv[3]) if len(sys.argv) > 3 else 100000
    items = int(sys.argv[4]) if len(sys.argv) > 4 else 10000
    shutil.rmtree(out, ignore_errors=True)
    # Made once in the Linux layout, then copied into the Windows one.
    home = os.path.join(out, "linux")
    ff = os.path.join(home, ".mozilla", "firefox", PROFILE)
    firefox(fixtures, ff, visits, items)
    profiles_ini(os.path.join(home, ".mozilla", "firefox", "profiles.ini"), PROFILE)
    cache_files(os.path.join(fixtures, "firefox-cache2.txt"),
                os.path.join(home, ".cache", "mozilla", "firefox", PROFILE, "cache2"), items,
                lambda i: "entries/%040X" % random.Random(i).getrandbits(160))
    cr = os.path.join(home, ".config", "chromium", "Default")
    chromium(fixtures, cr, visits, items)
    cache_files(os.path.join(fixtures, "chrome-cache.txt"),
                os.path.join(home, ".cache", "chromium", "Default", "Cache"), items,
                lambda i: "Cache_Data/%016x_0" % random.Random(-1 - i).getrandbits(64))

    win = os.path.join(out, "windows", "AppData")
    roaming_ff = os.path.join(win, "Roaming", "Mozilla", "Firefox")
    shutil.copytree(ff, os.path.join(roaming_ff, "Profiles", PROFILE))
    profiles_ini(os.path.join(roaming_ff, "profiles.ini"), "Profiles/" + PROFILE)
    shutil.copytree(os.path.join(home, ".cache", "mozilla", "firefox", PROFILE),
                    os.path.join(win, "Local", "Mozilla", "Firefox", "Profiles", PROFILE))
    chrome = os.path.join(win, "Local", "Google", "Chrome", "User Data", "Default")
    os.makedirs(os.path.join(chrome, "Network"))
    shutil.copyfile(os.path.join(cr, "History"), os.path.join(chrome, "History"))
    shutil.copyfile(os.path.join(cr, "Web Data"), os.path.join(chrome, "Web Data"))
    # Chrome for Windows keeps its cookies in the profile's Network folder today.
    shutil.copyfile(os.path.join(cr, "Cookies"), os.path.join(chrome, "Network", "Cookies"))
    shutil.copytree(os.path.join(home, ".cache", "chromium", "Default", "Cache"), os.path.join(chrome, "Cache"))


def rows(path, sql):
    """Rows the query counts; "-" when the database is gone, "?" when the table is."""
    if not os.path.exists(path):
        return "-"
    db = sqlite3.connect("file:%s?mode=ro" % path, uri=True)
    try:
        return str(db.execute(sql).fetchone()[0])
    except sqlite3.Error:
        return "?"
    finally:
        db.close()


def files(folder):
    return str(sum(len(names) for _, _, names in os.walk(folder)))


def left(layout, root):
    """What is left of each kind of trace, counted alike for both layouts ("-": file gone)."""
    if layout == "linux":
        ff = os.path.join(root, ".mozilla", "firefox", PROFILE)
        ff_cache = os.path.join(root, ".cache", "mozilla", "firefox", PROFILE, "cache2")
        cr = os.path.join(root, ".config", "chromium", "Default")
        cr_cookies = os.path.join(cr, "Cookies")
        cr_cache = os.path.join(root, ".cache", "chromium", "Default", "Cache")
    else:
        app = os.path.join(root, "AppData")
        ff = os.path.join(app, "Roaming", "Mozilla", "Firefox", "Profiles", PROFILE)
        ff_cache = os.path.join(app, "Local", "Mozilla", "Firefox", "Profiles", PROFILE, "cache2")
        cr = os.path.join(app, "Local", "Google", "Chrome", "User Data", "Default")
        cr_cookies = os.path.join(cr, "Network", "Cookies")
        cr_cache = os.path.join(cr, "Cache")
    places = os.path.join(ff, "places.sqlite")
    print("Firefox: visits %s, visited or typed addresses %s, typed input %s, cookies %s, form entries %s,"
          " cache files %s; Chromium: visits %s, addresses %s, typed %s, cookies %s, autofill %s,"
          " saved addresses %s, cards %s, cache files %s" % (
              rows(places, "SELECT count(*) FROM moz_historyvisits"),
              rows(places, "SELECT count(*) FROM moz_places WHERE visit_count > 0 OR typed > 0"
                           " OR id IN (SELECT place_id FROM moz_historyvisits)"),
              rows(places, "SELECT count(*) FROM moz_inputhistory"),
              rows(os.path.join(ff, "cookies.sqlite"), "SELECT count(*) FROM moz_cookies"),
              rows(os.path.join(ff, "formhistory.sqlite"), "SELECT count(*) FROM moz_formhistory"),
              files(ff_cache),
              rows(os.path.join(cr, "History"), "SELECT count(*) FROM visits"),
              rows(os.path.join(cr, "History"), "SELECT count(*) FROM urls"),
              rows(os.path.join(cr, "History"), "SELECT count(*) FROM urls WHERE typed_count > 0"),
              rows(cr_cookies, "SELECT count(*) FROM cookies"),
              rows(os.path.join(cr, "Web Data"), "SELECT count(*) FROM autofill"),
              rows(os.path.join(cr, "Web Data"), "SELECT count(*) FROM addresses"),
              rows(os.path.join(cr, "Web Data"), "SELECT count(*) FROM credit_cards"),
              files(cr_cache)))


if __name__ == "__main__":
    if sys.argv[1] == "left":
        left(sys.argv[2], sys.argv[3])
    else:
        main()
