#!/usr/bin/env python3
"""The examples check (check-examples.py) over small documents and a stand-in quillmor-calc that
answers `moon 8500 151` and `plan moon 8500` (seven lines) alone, in English or, for
LANG=ru..., in Russian."""

import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

CHECK = Path(__file__).resolve().parent / "check-examples.py"
MARK = "<!-- example: run and compared by tests/docs/check-examples.py -->"
MAN_MARK = '.\\" example: run and compared by tests/docs/check-examples.py'

STAND_IN = """#!/bin/sh
if [ "$*" = "moon 8500 151" ]; then printf 'ships=151\\nchance=96\\nloss=104\\n'; exit 0; fi
if [ "$*" = "plan moon 8500" ]; then printf 'Moon\\n\\n1\\n2\\n3\\n4\\n5\\n'; exit 0; fi
case "$LANG" in ru*) echo "quillmor-calc: TypeMismatch: Несоответствие типа." >&2 ;;
*) echo "quillmor-calc: TypeMismatch" >&2 ;; esac
exit 1
"""

CONSOLE = f"{MARK}\n```console\n$ quillmor-calc moon 8500 151\nships=151\nchance=96\nloss=104\n```\n"
PLAN = f"{MARK}\n```console\n$ quillmor-calc plan moon 8500\n{{shown}}\n```\n"
WORKED = (
    "<!-- worked example: quillmor-calc moon 8500 151 -> chance, loss -->\n"
    "A moon of 8500 and 151 ЗС: **96** and a loss of **{loss}**.\n"
)


class CheckExamples(unittest.TestCase):
    def run_check(self, name, text):
        with tempfile.TemporaryDirectory() as folder:
            calc = Path(folder) / "quillmor-calc"
            calc.write_text(STAND_IN, encoding="utf-8")
            calc.chmod(0o755)
            document = Path(folder) / name
            document.write_text(text, encoding="utf-8")
            return subprocess.run(
                [sys.executable, CHECK, calc, document], capture_output=True, text=True, check=False
            )

    def test_passes(self):
        cases = {
            "console": ("README.md", CONSOLE),
            "worked example": ("README.md", WORKED.format(loss=104)),
            "error line in Russian": (
                "README.ru.md",
                f"{MARK}\n```console\n$ quillmor-calc moon x 1\n"
                "quillmor-calc: TypeMismatch: Несоответствие типа.\n```\n",
            ),
            "lines left out": ("README.md", PLAN.format(shown="Moon\n\n1\n...\n5")),
            "lines left out twice": ("README.md", PLAN.format(shown="Moon\n...\n2\n...\n4\n5")),
            "manual page": (
                "page.1",
                f"{MAN_MARK}\n.EX\n$ quillmor\\-calc moon 8500 151\nships=151\nchance=96\nloss=104\n.EE\n",
            ),
        }
        for case, (name, text) in cases.items():
            with self.subTest(case):
                result = self.run_check(name, text)
                self.assertEqual(result.returncode, 0, result.stderr)

    def test_fails(self):
        cases = {
            "no marked example": ("README.md", "```console\n$ quillmor-calc moon 8500 151\n```\n"),
            "another answer": ("README.md", CONSOLE.replace("loss=104", "loss=105")),
            "a line missing": ("README.md", CONSOLE.replace("loss=104\n", "")),
            "English line in the Russian document": (
                "README.ru.md",
                f"{MARK}\n```console\n$ quillmor-calc moon x 1\nquillmor-calc: TypeMismatch\n```\n",
            ),
            "left out where nothing is": (
                "README.md",
                PLAN.format(shown="Moon\n\n1\n2\n3\n4\n...\n5"),
            ),
            "another line after the left out": ("README.md", PLAN.format(shown="Moon\n...\n6")),
            "left out before lines out of order": (
                "README.md",
                PLAN.format(shown="Moon\n...\n4\n...\n3\n...\n5"),
            ),
            "another number in bold": ("README.md", WORKED.format(loss=105)),
            "marker without a block": ("README.md", f"{MARK}\nText.\n"),
            "block without a command": ("README.md", f"{MARK}\n```console\nships=151\n```\n"),
        }
        for case, (name, text) in cases.items():
            with self.subTest(case):
                result = self.run_check(name, text)
                self.assertNotEqual(result.returncode, 0, result.stdout)
                self.assertTrue(result.stderr.strip(), "a failure says why")


if __name__ == "__main__":
    unittest.main()
