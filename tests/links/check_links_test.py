#!/usr/bin/env python3
"""The link check (tools/check-links.py) over small folders of Markdown files: each case writes
one document beside a fixed set of files and says which of its links the check must report."""

import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

CHECK = Path(__file__).resolve().parents[2] / "tools" / "check-links.py"

# The files that every case's document may point at.
TARGETS = {
    "docs/guide.md": "\n".join(
        [
            "# Building by hand",
            "## Тесты и `ctest`",
            "## Шанс уничтожения (%)",
            "## Windows",
            "## Windows",
            "Checking a download",
            "------------------",
            "```sh",
            "# not a heading",
            "```",
        ]
    ),
    "docs/picture.png": "",
    "build/web/notes.md": "[gone](nowhere.md)",
    "tests/web/node_modules/pkg/README.md": "[gone](nowhere.md)",
}

# (name, the document's text, the targets the check must report; none: it passes)
CASES = [
    ("a file beside it", "[guide](docs/guide.md)", []),
    ("a picture and a folder", "![p](docs/picture.png) [d](docs/)", []),
    ("an HTML image", '<img src="docs/picture.png" alt="p">', []),
    ("an anchor of a plain heading", "[b](docs/guide.md#building-by-hand)", []),
    ("a Cyrillic heading with code", "[t](docs/guide.md#тесты-и-ctest)", []),
    ("punctuation dropped", "[c](docs/guide.md#шанс-уничтожения-)", []),
    ("a repeated heading", "[w](docs/guide.md#windows-1)", []),
    ("a setext heading", "[d](docs/guide.md#checking-a-download)", []),
    ("an anchor in the same file", "# Сверху\n[up](#сверху)", []),
    ("an escaped anchor", "[t](docs/guide.md#%D1%82%D0%B5%D1%81%D1%82%D1%8B-%D0%B8-ctest)", []),
    ("other sites", "[a](https://example.org/x.md) [m](mailto:a@b.c) [h](http://x/#y)", []),
    ("a link inside code", "```\n[x](missing.md)\n```\n`[y](missing.md)`", []),
    ("build and node_modules are not read", "text", []),
    ("a missing file", "[x](docs/missing.md)", ["docs/missing.md"]),
    ("a missing picture", "![x](docs/missing.png)", ["docs/missing.png"]),
    ("a missing HTML image", '<img src="docs/gone.png">', ["docs/gone.png"]),
    ("a missing anchor", "[x](docs/guide.md#testing)", ["docs/guide.md#testing"]),
    ("a repeat that is not there", "[w](docs/guide.md#windows-2)", ["docs/guide.md#windows-2"]),
    ("a heading inside code", "[n](docs/guide.md#not-a-heading)", ["docs/guide.md#not-a-heading"]),
    ("a missing anchor here", "# Top\n[x](#bottom)", ["#bottom"]),
    ("an anchor into a picture", "[x](docs/picture.png#top)", ["docs/picture.png#top"]),
    ("a missing reference target", "[x][r]\n\n[r]: docs/old.md", ["docs/old.md"]),
    (
        "only the broken one of two",
        "[ok](docs/guide.md#windows) [bad](docs/guide.md#linux)",
        ["docs/guide.md#linux"],
    ),
]


class CheckLinksTest(unittest.TestCase):
    def test_cases(self):
        for name, document, broken in CASES:
            with self.subTest(name), tempfile.TemporaryDirectory() as folder:
                root = Path(folder)
                for path, text in TARGETS.items():
                    (root / path).parent.mkdir(parents=True, exist_ok=True)
                    (root / path).write_text(text + "\n", encoding="utf-8")
                (root / "README.md").write_text(document + "\n", encoding="utf-8")

                run = subprocess.run(
                    [sys.executable, str(CHECK), folder], capture_output=True, text=True
                )

                reported = [line.split(": ")[1] for line in run.stdout.splitlines()]
                self.assertEqual(reported, broken, run.stdout + run.stderr)
                self.assertEqual(run.returncode, 1 if broken else 0, run.stderr)
                for line in run.stdout.splitlines():
                    self.assertTrue(line.startswith("README.md:"), line)


if __name__ == "__main__":
    unittest.main()
