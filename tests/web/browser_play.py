#!/usr/bin/env python3
"""The whole play in a real browser: Debian's chromium, headless, driven over its DevTools
protocol (python3-websocket), against the page in build-web/ served on 127.0.0.1.

For each build of the page (threaded where the server sends the cross-origin isolation headers,
the one without threads where it does not):
  1. a probe on a fresh install: the consent form and Play, dumping the doll's first skin-care
     step (its face aims the gestures); a real click then must start the sound, and a real
     touch on the home screen's Play must open the makeover;
  2. a fresh install (another origin, so another IndexedDB): the same start, the skin care and
     dressing up to step RESUME_STEP - 1, whose Next saves step RESUME_STEP;
  3. the page reloads itself in the very next frame (waiting for nothing): the game must resume
     at that step from what it kept, and plays the makeover to its end, the gallery and the
     photo's save (a download).
Screenshots of the page and the game's own shots go to the output folder.

    python3 tests/web/browser_play.py [--out DIR] [--build build-web] [--script-tool PATH]
    [--only threads|nothreads]

Exit code 0 and a closing line "N passed, N failed" when every check held.
"""
import argparse
import base64
import json
import os
import pathlib
import shutil
import sqlite3
import struct
import subprocess
import sys
import tempfile
import time
import urllib.request

import websocket  # Debian's python3-websocket

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import serve  # noqa: E402

ROOT = pathlib.Path(__file__).resolve().parents[2]
RESUME_STEP = 12        # a dressing step: the reload comes in the middle of the makeover
WIDTH, HEIGHT = 540, 960
SEED = 5
PLAY_TIMEOUT = 900      # seconds of wall clock for one page load's script
ADS = '{"availableAfter": 0, "duration": 1.0, "autoClose": true}'


class Browser:
    """One headless chromium with a fresh profile, and a DevTools connection to its page."""

    def __init__(self, profile):
        flags = ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                 "--disable-background-networking", "--disable-component-update", "--disable-sync",
                 f"--user-data-dir={profile}", "--remote-debugging-port=0",
                 f"--window-size={WIDTH},{HEIGHT}", "about:blank"]
        if os.geteuid() == 0:
            flags.insert(0, "--no-sandbox")  # chromium's sandbox refuses to run as root
        # Its temporary files (the singleton socket's folder) inside the profile, which the run
        # removes, so nothing is left in the system's temporary folder.
        tmp = pathlib.Path(profile) / "tmp"
        tmp.mkdir(exist_ok=True)
        self.process = subprocess.Popen(["chromium", *flags], stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL,
                                        env={**os.environ, "TMPDIR": str(tmp)})
        port_file = pathlib.Path(profile) / "DevToolsActivePort"
        deadline = time.time() + 60
        while not port_file.exists() or len(port_file.read_text().split()) < 2:
            if time.time() > deadline or self.process.poll() is not None:
                raise RuntimeError("chromium did not start its DevTools server")
            time.sleep(0.1)
        port = int(port_file.read_text().split()[0])
        with urllib.request.urlopen(f"http://127.0.0.1:{port}/json/list", timeout=10) as r:
            pages = [t for t in json.load(r) if t["type"] == "page"]
        self.ws = websocket.create_connection(pages[0]["webSocketDebuggerUrl"], timeout=60,
                                              suppress_origin=True)
        self.next_id = 0
        self.events = []
        for method in ("Page.enable", "Runtime.enable"):
            self.call(method)
        # Every page load: videos ready at once, short, and closing themselves at their end (as
        # the desktop's whole-play test sets them up), written before the game starts.
        self.call("Page.addScriptToEvaluateOnNewDocument", source=(
            "window.lumettaSetUp = function (FS) { try { FS.stat('/data/ads.json'); } catch (e) {"
            f" FS.writeFile('/data/ads.json', {json.dumps(ADS)}); }} }};"))
        self.call("Emulation.setDeviceMetricsOverride",
                  width=WIDTH, height=HEIGHT, deviceScaleFactor=1, mobile=False)

    def call(self, method, **params):
        self.next_id += 1
        self.ws.send(json.dumps({"id": self.next_id, "method": method, "params": params}))
        while True:
            message = json.loads(self.ws.recv())
            if message.get("id") == self.next_id:
                if "error" in message:
                    raise RuntimeError(f"{method}: {message['error']}")
                return message.get("result", {})
            self.events.append(message)

    def evaluate(self, expression):
        # A page that navigates (the game reloads itself) while an expression is evaluated drops
        # it: asked again once the new page has a context.
        for attempt in range(100):
            try:
                result = self.call("Runtime.evaluate", expression=expression, returnByValue=True)
                break
            except RuntimeError as e:
                if attempt == 99 or not any(m in str(e) for m in ("navigated or closed", "Cannot find context")):
                    raise
                time.sleep(0.1)
        if "exceptionDetails" in result:
            raise RuntimeError(f"{expression[:60]}...: {result['exceptionDetails'].get('text')}")
        return result["result"].get("value")

    def errors(self):
        """Uncaught page exceptions and console errors so far (and forgets them)."""
        found = []
        for e in self.events:
            if e.get("method") == "Runtime.exceptionThrown":
                found.append(e["params"]["exceptionDetails"].get("exception", {}).get("description", "exception"))
            elif e.get("method") == "Runtime.consoleAPICalled" and e["params"]["type"] == "error":
                found.append(" ".join(str(a.get("value", a.get("description", ""))) for a in e["params"]["args"]))
        self.events = []
        return found

    def screenshot(self, path):
        data = self.call("Page.captureScreenshot", format="png")["data"]
        pathlib.Path(path).write_bytes(base64.b64decode(data))

    def read_file(self, path):
        """A file of the page's file system, or None."""
        b64 = self.evaluate(
            "(function(p){try{var a=FS.readFile(p);}catch(e){return null;}var s='';"
            "for(var i=0;i<a.length;i+=32768)s+=String.fromCharCode.apply(null,a.subarray(i,i+32768));"
            f"return btoa(s);}})({json.dumps(path)})")
        return None if b64 is None else base64.b64decode(b64)

    def close(self):
        try:
            self.ws.close()
        finally:
            self.process.terminate()
            try:
                self.process.wait(timeout=20)
            except subprocess.TimeoutExpired:
                self.process.kill()


class Checks:
    def __init__(self):
        self.passed = 0
        self.failed = []

    def check(self, ok, what):
        if ok:
            self.passed += 1
        else:
            self.failed.append(what)
            print(f"FAILED: {what}", flush=True)
        return ok


def wait_for_script(browser, label):
    """Waits until the page's script has ended; its error ('' when it played through)."""
    deadline = time.time() + PLAY_TIMEOUT
    while time.time() < deadline:
        state = browser.evaluate(
            "typeof Module==='undefined'?null:JSON.stringify({s:Module.lumettaScript||null,"
            "storage:Module.lumettaStorageError||null,abort:typeof ABORT!=='undefined'&&ABORT})")
        if state:
            state = json.loads(state)
            if state["abort"]:
                return f"{label}: the program stopped ({'; '.join(browser.errors())})"
            if state["storage"]:
                return f"{label}: {state['storage']}"
            if state["s"] and state["s"]["done"]:
                return state["s"]["error"]
        time.sleep(0.25)
    return f"{label}: the script did not end within {PLAY_TIMEOUT} s"


def play_script(tool, *args):
    return subprocess.run([str(tool), *map(str, args)], check=True, capture_output=True, text=True).stdout


def marked_step(dump):
    for o in dump.get("objects", []):
        path, sprite = o.get("path", ""), o.get("sprite")
        if "StepBar/" in path and path.endswith("StepCell/Icon") and isinstance(sprite, str) and \
                sprite.startswith("progress_"):
            return int(sprite[len("progress_"):])
    return -1


def png_size(data):
    if not data or data[:8] != b"\x89PNG\r\n\x1a\n":
        return None
    return struct.unpack(">II", data[16:24])


def save_shots(browser, out, names):
    for name in names:
        data = browser.read_file(f"/shots/{name}.png")
        if data:
            (out / f"game-{name}.png").write_bytes(data)


def run_variant(threads, tool, build, out, checks):
    label = "threads" if threads else "no threads"
    shutil.rmtree(out, ignore_errors=True)
    out.mkdir(parents=True)
    scripts = pathlib.Path(tempfile.mkdtemp(prefix="lumetta-web-scripts-"))
    profile = tempfile.mkdtemp(prefix="lumetta-web-chromium-")
    # The probe and the play come from two servers: two origins, so two separate IndexedDBs,
    # and the play starts on a fresh install.
    servers = [serve.start(build, isolated=threads, extra=scripts) for _ in range(2)]
    urls = [f"http://127.0.0.1:{s.server_address[1]}/index.html?seed={SEED}&log=warning&script=test/script.txt"
            for s in servers]
    browser = Browser(profile)
    started = time.time()
    try:
        def load(script, url=None):
            (scripts / "script.txt").write_text(script)
            if url is None:
                browser.call("Page.reload", ignoreCache=True)
            else:
                browser.call("Page.navigate", url=url)
            time.sleep(0.5)

        # 1. The probe.
        load(play_script(tool, "open"), urls[0])
        error = wait_for_script(browser, f"{label}, probe")
        checks.check(error == "", f"{label}: the probe's script played ({error})")
        checks.check(browser.evaluate("Module.lumettaThreads") == threads,
                     f"{label}: the page chose the {'threaded' if threads else 'single-threaded'} build")
        browser.screenshot(out / "page-probe.png")
        care = browser.read_file("/shots/care.json")
        if not checks.check(care is not None, f"{label}: the probe dumped the first skin-care step"):
            return
        (scripts / "care.json").write_bytes(care)
        # Sound waits for the first real touch or click (the script's taps are no user gesture).
        audio = "Module.SDL2&&Module.SDL2.audioContext?Module.SDL2.audioContext.state:'none'"
        before = browser.evaluate(audio)
        for kind in ("mousePressed", "mouseReleased"):
            browser.call("Input.dispatchMouseEvent", type=kind, x=5, y=5, button="left", clickCount=1)
        time.sleep(0.5)
        after = browser.evaluate(audio)
        checks.check(after == "running", f"{label}: sound runs after the first click ({before} -> {after})")

        # 1b. A real touch is the finger: on the probe's home screen it presses Play.
        load("wait 6\ndump home\nwait 15\ndump touched\n", urls[0])
        deadline = time.time() + 120
        home = None
        while home is None and time.time() < deadline:
            home = browser.read_file("/shots/home.json")
            time.sleep(0.05)
        play = next((o for o in json.loads(home or b"{}").get("objects", [])
                     if o.get("path", "").endswith("PlayButton")), None)
        if checks.check(play is not None, f"{label}: the home screen shows Play"):
            x = (play["rect"][0] + play["rect"][2] / 2) * WIDTH / 1080
            y = (play["rect"][1] + play["rect"][3] / 2) * HEIGHT / 1920
            browser.call("Input.dispatchTouchEvent", type="touchStart", touchPoints=[{"x": x, "y": y}])
            time.sleep(0.2)
            browser.call("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])
        error = wait_for_script(browser, f"{label}, touch")
        touched = json.loads(browser.read_file("/shots/touched.json") or b"{}")
        checks.check(error == "" and marked_step(touched) == 0,
                     f"{label}: a touch on Play opens the makeover ({error}, step bar: {marked_step(touched)})")

        # 2. A fresh install up to the middle of the dressing; the page reloads itself in the
        # frame after the one that saved step RESUME_STEP, when the script ends.
        load(play_script(tool, scripts / "care.json", "first", RESUME_STEP), urls[1])
        first_page = browser.evaluate("performance.timeOrigin")
        deadline = time.time() + 60
        while not browser.evaluate("typeof Module!=='undefined'&&!!Module.calledRun"):
            if time.time() > deadline:
                raise RuntimeError("the page did not start")
            time.sleep(0.1)
        # The first page's shots go with it: its last dump and shot are kept in sessionStorage.
        browser.evaluate(
            "Module.onScriptEnded=function(s){if(s.error)return;"
            "['saved.json','saved.png'].forEach(function(n){var a=FS.readFile('/shots/'+n),t='';"
            "for(var i=0;i<a.length;i+=32768)t+=String.fromCharCode.apply(null,a.subarray(i,i+32768));"
            "sessionStorage.setItem(n,btoa(t));});location.reload();}")
        # The first page has read its script: the reloaded one gets the rest.
        (scripts / "script.txt").write_text(play_script(tool, scripts / "care.json", "rest", RESUME_STEP))
        deadline = time.time() + PLAY_TIMEOUT
        error = ""
        while not error and browser.evaluate("performance.timeOrigin") == first_page:
            state = browser.evaluate("typeof Module==='undefined'||!Module.lumettaScript?'':"
                                     "Module.lumettaScript.error")
            error = state or ("the page did not reload" if time.time() > deadline else "")
            time.sleep(0.05)
        checks.check(error == "", f"{label}: the first part played ({error})")

        # 3. Reloaded: the saved step, then the rest.
        error = wait_for_script(browser, f"{label}, after the reload")
        checks.check(error == "", f"{label}: the rest played after the reload ({error})")
        browser.screenshot(out / "page-end.png")
        save_shots(browser, out, ["resumed", "home", "photo"])
        kept = {n: browser.evaluate(f"sessionStorage.getItem('{n}')") for n in ("saved.json", "saved.png")}
        if kept["saved.png"]:
            (out / "game-saved.png").write_bytes(base64.b64decode(kept["saved.png"]))
        saved = json.loads(base64.b64decode(kept["saved.json"]) if kept["saved.json"] else b"{}")
        checks.check(marked_step(saved) == RESUME_STEP - 1,
                     f"{label}: the first part ended at step {RESUME_STEP - 1} (step bar: {marked_step(saved)})")
        resumed = json.loads(browser.read_file("/shots/resumed.json") or b"{}")
        checks.check(marked_step(resumed) == RESUME_STEP,
                     f"{label}: the reload resumed at step {RESUME_STEP} (step bar: {marked_step(resumed)})")
        home = json.loads(browser.read_file("/shots/home.json") or b"{}")
        dolls = sum(1 for o in home.get("objects", []) if o.get("path", "").endswith("Carousel/Content/HomeCharacter"))
        checks.check(dolls == 2, f"{label}: home shows the finished doll and the next one ({dolls} dolls)")
        photo = png_size(browser.read_file("/data/0.png"))
        checks.check(photo == (WIDTH, HEIGHT), f"{label}: the photo is kept in the data folder ({photo})")
        downloads = browser.evaluate("Module.lumettaDownloads||[]")
        checks.check(len(downloads) == 1 and downloads[0].endswith(".png"),
                     f"{label}: saving the photo offered one PNG download ({downloads})")

        # What the store holds, read with SQLite from the page's copy of the data folder.
        db_dir = pathlib.Path(tempfile.mkdtemp(prefix="lumetta-web-db-"))
        for suffix in ("", "-wal"):
            data = browser.read_file(f"/data/settings.db{suffix}")
            if data is not None:
                (db_dir / f"settings.db{suffix}").write_bytes(data)
        db = sqlite3.connect(db_dir / "settings.db")
        values = dict(db.execute("SELECT key, value FROM prefs WHERE key IN ('Level', 'CharacterStep_0')"))
        db.close()
        shutil.rmtree(db_dir, ignore_errors=True)
        checks.check(values == {"Level": 1, "CharacterStep_0": 21},
                     f"{label}: the store holds the finished makeover ({values})")
        errors = browser.errors()
        checks.check(not errors, f"{label}: no errors on the page ({errors[:3]})")
    finally:
        print(f"{label}: {time.time() - started:.0f} s in the browser; shots in {out}", flush=True)
        browser.close()
        for server in servers:
            server.shutdown()
        shutil.rmtree(profile, ignore_errors=True)
        shutil.rmtree(scripts, ignore_errors=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default=os.environ.get("LUMETTA_WEB_BUILD_DIR", str(ROOT / "build-web")))
    parser.add_argument("--out", default=None, help="screenshots (default: <build>/test-shots)")
    parser.add_argument("--script-tool", default=str(pathlib.Path(os.environ.get(
        "LUMETTA_BUILD_DIR", ROOT / "build")) / "tests" / "lumetta_web_play_script"))
    parser.add_argument("--only", choices=["threads", "nothreads"])
    args = parser.parse_args()
    build = pathlib.Path(args.build)
    if not (build / "index.html").is_file():
        sys.exit(f"browser_play.py: no page in {build}; build it with scripts/build-web.sh")
    if not pathlib.Path(args.script_tool).is_file():
        sys.exit(f"browser_play.py: no {args.script_tool}; build the tests first (scripts/test.sh)")
    out = pathlib.Path(args.out) if args.out else build / "test-shots"
    checks = Checks()
    for threads in (True, False):
        if args.only and args.only != ("threads" if threads else "nothreads"):
            continue
        try:
            run_variant(threads, pathlib.Path(args.script_tool), build, out / ("threads" if threads else "nothreads"),
                        checks)
        except Exception as e:  # a broken page or browser fails the run, with what broke
            checks.check(False, f"{'threads' if threads else 'no threads'}: {type(e).__name__}: {e}")
    print(f"web: {checks.passed} passed, {len(checks.failed)} failed")
    return 0 if not checks.failed else 1


if __name__ == "__main__":
    sys.exit(main())
