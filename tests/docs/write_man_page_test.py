#!/usr/bin/env python3
"""The manual page writer (tools/generate/man-page/write-man-page.py) over small pages and a
stand-in quillmor-calc that prints one, two or three keys, or an error."""

import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

WRITER = Path(__file__).resolve().parents[2] / "tools/generate/man-page/write-man-page.py"

STAND_IN = """#!/bin/sh
case "$*" in
one) printf 'attack=5\\n' ;;
two) printf 'attack=5\\nchance=-7\\n' ;;
three) printf 'ships=1\\nchance=2\\nloss=3\\n' ;;
*) echo ".$LANG \\\\ a\u2013b" >&2; exit 1 ;;
esac
"""


class WriteManPage(unittest.TestCase):
    def write(self, name, text):
        with tempfile.TemporaryDirectory() as folder:
            calc = Path(folder) / "quillmor-calc"
            calc.write_text(STAND_IN, encoding="utf-8")
            calc.chmod(0o755)
            source = Path(folder) / name
            source.write_text(text, encoding="utf-8")
            output = Path(folder) / "written"
            result = subprocess.run(
                [sys.executable, str(WRITER), str(calc), str(source), str(output)],
                capture_output=True,
                text=True,
                check=False,
            )
            return result, output.read_text(encoding="utf-8") if output.exists() else None

    def test_keys_as_a_sentence_lists_them(self):
        cases = [
            ("page.1", "one", ".BR attack= .\n"),
            ("page.1", "two", ".B attack=\nand\n.BR chance= .\n"),
            ("page.1", "three", ".BR ships= ,\n.B chance=\nand\n.BR loss= .\n"),
            ("page.ru.1", "three", ".BR ships= ,\n.B chance=\nи\n.BR loss= .\n"),
        ]
        for name, command, keys in cases:
            with self.subTest(name=name, command=command):
                text = f'Prints\n.\\" keys printed by: quillmor-calc {command}\n.TP\n'
                result, written = self.write(name, text)
                self.assertEqual(result.returncode, 0, result.stderr)
                self.assertEqual(written, f"Prints\n{keys}.TP\n")

    def test_examples_get_the_output_as_roff_shows_it(self):
        text = '.\\" example: written by the build\n.EX\n$ quillmor-calc two\n$ quillmor-calc x\n.EE\n'
        for name, language in [("page.1", "C.UTF-8"), ("page.ru.1", "ru_RU.UTF-8")]:
            with self.subTest(name=name):
                shown_language = language.replace("-", "\\-")
                result, written = self.write(name, text)
                self.assertEqual(result.returncode, 0, result.stderr)
                self.assertEqual(
                    written,
                    '.\\" example: run and compared by tests/docs/check-examples.py\n.EX\n'
                    "$ quillmor-calc two\nattack=5\nchance=\\-7\n"
                    f"$ quillmor-calc x\n\\&.{shown_language} \\e a\\(enb\n.EE\n",
                )

    def test_faults_in_the_source_stop_the_build(self):
        cases = [
            ('.\\" example: written by the build\nno block\n', "not followed by .EX"),
            ('.\\" example: written by the build\n.EX\nships=1\n.EE\n', "not a command"),
            ('.\\" example: written by the build\n.EX\n$ quillmor-calc two\n', "does not end"),
            ('.\\" keys printed by: quillmor-calc x\n', "no key"),
        ]
        for text, reason in cases:
            with self.subTest(reason=reason):
                result, _ = self.write("page.1", text)
                self.assertNotEqual(result.returncode, 0)
                self.assertIn(reason, result.stderr)


if __name__ == "__main__":
    unittest.main()
