"""The page in WebKitGTK, the engine of Safari, through its WebDriver (run on an X display):
the worked example as a user does it, and seeded presses through the page's own core module
inside the page, compared with what node's run of the same module answered.

Usage: python3 webkit_test.py SITE_FOLDER (QUILLMOR_WEB_PRESSES: how many presses, default 400;
QUILLMOR_WEB_SEED: their seed, default 1).
"""

import json
import os
import pathlib
import re
import signal
import socket
import subprocess
import sys
import time
import unittest

from selenium import webdriver
from selenium.common.exceptions import TimeoutException
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import WebDriverWait
from selenium.webdriver.webkitgtk.options import Options

HERE = pathlib.Path(__file__).resolve().parent
SITE = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else HERE / "../../build/web/site").resolve()
MINIBROWSER = "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser"
WEBDRIVER = "/usr/bin/WebKitWebDriver"


# The stop functions of the processes that the tests started and have not stopped, for a
# signal that ends the run (its time limit) to call first.
running = []


def start_server():
    """The tests' static server (support/server.js) on a free port: its stop function and its
    address, which it prints once it listens."""
    server = subprocess.Popen(["node", str(HERE / "support/server.js"), str(SITE)],
                              stdout=subprocess.PIPE, text=True)

    def stop():
        running.remove(stop)
        server.terminate()
        server.wait()
        server.stdout.close()

    running.append(stop)
    line = server.stdout.readline()
    address = re.search(r" on (http://\S+)$", line)
    if not address:
        stop()
        raise RuntimeError(f"the static server did not start: {line!r}")
    return stop, address[1]


def start_webdriver(environment):
    """WebKitGTK's WebDriver on a free port, in a process group of its own, which the browsers
    that it starts join: its stop function, which ends the group, so that a browser whose
    session was lost is not left behind and no other browser of the machine is touched; and its
    address, once it accepts connections."""
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        port = probe.getsockname()[1]
    webdriver_process = subprocess.Popen([WEBDRIVER, "-p", str(port)], env=environment,
                                         stdin=subprocess.DEVNULL, start_new_session=True)

    def stop():
        running.remove(stop)
        try:
            os.killpg(webdriver_process.pid, signal.SIGTERM)
            try:
                webdriver_process.wait(10)
            except subprocess.TimeoutExpired:
                pass
            # Whatever of the group is left.
            os.killpg(webdriver_process.pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
        webdriver_process.wait()

    running.append(stop)
    deadline = time.monotonic() + 30
    while True:
        try:
            socket.create_connection(("127.0.0.1", port), timeout=1).close()
            return stop, f"http://127.0.0.1:{port}"
        except OSError:
            if webdriver_process.poll() is not None or time.monotonic() > deadline:
                stop()
                raise RuntimeError(f"{WEBDRIVER} did not start on port {port}")
            time.sleep(0.1)


def stop_on_signal(signal_number, _frame):
    for stop in list(running):
        stop()
    os._exit(128 + signal_number)


class WebKitTest(unittest.TestCase):
    """The page with the browser's language that LANG gives it."""

    LANG = "en_US.UTF-8"

    @classmethod
    def setUpClass(cls):
        stop_server, cls.url = start_server()
        # Stopped also when the WebDriver fails to start.
        cls.addClassCleanup(stop_server)
        # WebKitGTK takes the browser's language, and so the page's decimal separator, from the
        # environment.
        stop_webdriver, cls.webdriver_url = start_webdriver(dict(os.environ, LANG=cls.LANG))
        cls.addClassCleanup(stop_webdriver)

    def setUp(self):
        # A browser of its own for each test, which loads the page once: Debian 12's WebKitGTK
        # aborts its web process now and then (in JSC::Heap::stopIfNecessarySlow) when keys are
        # typed into a page loaded after another in the same browser (docs/web.md).
        options = Options()
        options.binary_location = MINIBROWSER
        options.add_argument("--automation")
        self.started = time.monotonic()
        self.driver = webdriver.Remote(command_executor=self.webdriver_url, options=options)
        self.addCleanup(self.driver.quit)
        self.driver.set_script_timeout(60)
        self.driver.get(self.url)

    def tearDown(self):
        # A test that is slow on a loaded machine says so.
        print(f"({time.monotonic() - self.started:.1f} s) ", end="", file=sys.stderr, flush=True)

    def box(self, name):
        return self.driver.find_element(By.ID, name)

    def type(self, name, text):
        box = self.box(name)
        box.click()
        box.send_keys(Keys.CONTROL, "a")
        box.send_keys(Keys.DELETE)
        box.send_keys(text)

    def shown(self, names):
        return {name: self.box(name).get_property("value") for name in names}

    def wait_until_shown(self, expected):
        """Waits until the boxes show what is expected: a press made while the core still loads
        is answered once it has loaded, which on a loaded machine takes seconds."""
        started = time.monotonic()
        try:
            WebDriverWait(self.driver, 30).until(lambda _: self.shown(expected) == expected)
        except TimeoutException:
            self.fail(f"after {time.monotonic() - started:.1f} s the boxes show "
                      f"{self.shown(expected)}, not {expected}")

    # Worked by hand: (100 − √8500) × √151 = 95.90…, √151 × 8500 ÷ 1000 = 104.45…, and the other
    # way round (96 ÷ (100 − √8500))² = 151.30….
    def test_worked_example(self):
        for typed in ({"diameterBox": "8500", "shipCountBox": "151", "destructionChanceBox": "0"},
                      {"diameterBox": "8500", "shipCountBox": "0", "destructionChanceBox": "96"}):
            with self.subTest(typed=typed):
                for name, text in typed.items():
                    self.type(name, text)
                self.box("calculateButton").click()
                self.wait_until_shown({"shipCountBox": "151", "destructionChanceBox": "96", "lossChanceBox": "104"})

    def test_decimal_point_of_the_language(self):
        self.assertEqual(self.driver.execute_script("return navigator.language"), "en-US")
        self.box("planetOption").click()
        # 5 × 100 ÷ 2.5² = 80.
        self.type("diameterBox", "2.5")
        self.type("shipCountBox", "5")
        self.box("calculateButton").click()
        self.wait_until_shown({"destructionChanceBox": "80", "lossChanceBox": "20"})

    def test_core_in_the_page_answers_as_in_node(self):
        count = os.environ.get("QUILLMOR_WEB_PRESSES", "400")
        seed = os.environ.get("QUILLMOR_WEB_SEED", "1")
        cases = json.loads(subprocess.run(
            ["node", str(HERE / "core-presses.js"), seed, count],
            check=True, capture_output=True, text=True).stdout)
        # A core of the page's own, made afresh.
        script = (
            "const [presses, done] = arguments;"
            f"const run = {cases['run']};"
            "Quillmor.loadCore()"
            ".then((core) => done(JSON.stringify(run(core, presses))))"
            ".catch((error) => done(JSON.stringify({ error: String(error) })));")
        answers = json.loads(self.driver.execute_async_script(script, cases["presses"]))
        self.assertIsInstance(answers, list, answers)
        self.assertEqual(len(answers), len(cases["expected"]))
        for n, (press, expected, answer) in enumerate(
                zip(cases["presses"], cases["expected"], answers)):
            self.assertEqual(answer, expected, f"press {n + 1} of seed {seed}: {press}")


class WebKitUnnamedLanguageTest(WebKitTest):
    """Under the C locale WebKitGTK reports the language "C", which names no language: the page
    still works, with the decimal point."""

    LANG = "C.UTF-8"
    test_decimal_point_of_the_language = None
    test_core_in_the_page_answers_as_in_node = None


if __name__ == "__main__":
    signal.signal(signal.SIGTERM, stop_on_signal)
    signal.signal(signal.SIGINT, stop_on_signal)
    unittest.main(argv=sys.argv[:1], verbosity=2)
