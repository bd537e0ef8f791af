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
import subprocess
import sys
import unittest

from selenium import webdriver
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import WebDriverWait
from selenium.webdriver.webkitgtk.options import Options

HERE = pathlib.Path(__file__).resolve().parent
SITE = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else HERE / "../../build/web/site").resolve()
MINIBROWSER = "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser"


def start_server():
    """The tests' static server (support/server.js) on a free port: the process and its address,
    which it prints once it listens."""
    server = subprocess.Popen(["node", str(HERE / "support/server.js"), str(SITE)],
                              stdout=subprocess.PIPE, text=True)
    line = server.stdout.readline()
    address = re.search(r" on (http://\S+)$", line)
    if not address:
        stop_server(server)
        raise RuntimeError(f"the static server did not start: {line!r}")
    return server, address[1]


def stop_server(server):
    server.terminate()
    server.wait()
    server.stdout.close()


class WebKitTest(unittest.TestCase):
    """The page with the browser's language that LANG gives it."""

    LANG = "en_US.UTF-8"

    @classmethod
    def setUpClass(cls):
        server, cls.url = start_server()
        # Stopped also when the browser fails to start.
        cls.addClassCleanup(stop_server, server)
        options = Options()
        options.binary_location = MINIBROWSER
        options.add_argument("--automation")
        # WebKitGTK takes the browser's language, and so the page's decimal separator, from the
        # environment.
        os.environ["LANG"] = cls.LANG
        cls.driver = webdriver.WebKitGTK(options=options, executable_path="/usr/bin/WebKitWebDriver")
        cls.driver.set_script_timeout(60)

    @classmethod
    def tearDownClass(cls):
        cls.driver.quit()

    def setUp(self):
        self.driver.get(self.url)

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

    # Worked by hand: (100 − √8500) × √151 = 95.90…, √151 × 8500 ÷ 1000 = 104.45…, and the other
    # way round (96 ÷ (100 − √8500))² = 151.30….
    def test_worked_example(self):
        for typed in ({"Text1": "8500", "Text2": "151", "Text3": "0"},
                      {"Text1": "8500", "Text2": "0", "Text3": "96"}):
            with self.subTest(typed=typed):
                for name, text in typed.items():
                    self.type(name, text)
                self.box("Command1").click()
                expected = {"Text2": "151", "Text3": "96", "Text4": "104"}
                # A press made while the core still loads is answered once it has loaded.
                WebDriverWait(self.driver, 10).until(
                    lambda _: self.shown(expected) == expected)

    def test_decimal_point_of_the_language(self):
        self.assertEqual(self.driver.execute_script("return navigator.language"), "en-US")
        self.box("Option2").click()
        # 5 × 100 ÷ 2.5² = 80.
        self.type("Text1", "2.5")
        self.type("Text2", "5")
        self.box("Command1").click()
        expected = {"Text3": "80", "Text4": "20"}
        WebDriverWait(self.driver, 10).until(lambda _: self.shown(expected) == expected)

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
    unittest.main(argv=sys.argv[:1], verbosity=2)
