#!/usr/bin/env python3
"""The trace check of the Windows downloads (check-traces.py) over small made-up program
files: each case is the bytes of one program, and whether the check must refuse it."""
import gzip
import runpy
import subprocess
import sys
import tempfile
import unittest
import zipfile
from pathlib import Path

CHECK = Path(__file__).with_name("check-traces.py")
# The check's functions, read from its file (its name has a hyphen, so it is no module).
gzip_times = runpy.run_path(str(CHECK))["gzip_times"]

BUILD = "/home/builder/quillmor"
CODE = b"MZ\x90\x00" + bytes(range(256)) * 4


def dated(mtime):
    return gzip.compress(b"<mime-info/>" * 100, mtime=mtime)


# (what the case is, the program's bytes, whether the check refuses it)
CASES = [
    ("code alone", CODE, False),
    ("a gzip stream without a time", CODE + dated(0) + CODE, False),
    ("a gzip stream with a time", CODE + dated(1_700_000_000) + CODE, True),
    ("a gzip header over bytes that do not inflate", CODE + b"\x1f\x8b\x08\x00\x01\x02\x03\x04"
     + b"\xff" * 64, False),
    ("a path of the build, 8-bit", CODE + f"{BUILD}/src/a.cpp\0".encode() + CODE, True),
    ("a path of the build, UTF-16", CODE + f"{BUILD}/src/a.cpp".encode("utf-16-le"), True),
    ("a path of the build, backslashes", CODE + b"/home/builder/quillmor\\src\\a.cpp", True),
    ("the folder's name as part of another name", CODE + b"/home/builder/quillmor-other/", False),
    ("a path mapped to a fixed name", CODE + b"/usr/src/quillmor-qt/src/a.cpp", False),
]


class TraceCheck(unittest.TestCase):
    def run_check(self, *files):
        return subprocess.run([sys.executable, str(CHECK), *map(str, files), "--path", BUILD],
                              capture_output=True, text=True)

    def test_program_files(self):
        with tempfile.TemporaryDirectory() as folder:
            for name, data, refused in CASES:
                with self.subTest(name):
                    program = Path(folder, "Quillmor.exe")
                    program.write_bytes(data)
                    result = self.run_check(program)
                    self.assertEqual(result.returncode, 1 if refused else 0, result.stdout)

    def test_zip_members(self):
        # Only the zip's program files count: a licence text may name any path.
        with tempfile.TemporaryDirectory() as folder:
            for member, refused in [("Quillmor.exe", True), ("plugins/q.DLL", True),
                                    ("LICENCE.txt", False)]:
                with self.subTest(member):
                    download = Path(folder, "download.zip")
                    with zipfile.ZipFile(download, "w") as archive:
                        archive.writestr("quillmor-calc.exe", CODE)
                        archive.writestr(member, CODE + dated(1_700_000_000))
                    result = self.run_check(download)
                    self.assertEqual(result.returncode, 1 if refused else 0, result.stdout)

    def test_nothing_to_check_fails(self):
        with tempfile.TemporaryDirectory() as folder:
            download = Path(folder, "empty.zip")
            with zipfile.ZipFile(download, "w") as archive:
                archive.writestr("README.txt", "")
            self.assertEqual(self.run_check(download).returncode, 1)

    def test_finds_the_time_where_it_stands(self):
        data = CODE + dated(42)
        self.assertEqual(gzip_times(data), [f"a gzip stream at {len(CODE):#x} dated 42"])


if __name__ == "__main__":
    unittest.main()
