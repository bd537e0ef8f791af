#!/usr/bin/env python3
"""The trace check of the Windows downloads (check-traces.py) over small made-up program
files: each case is the bytes of one program, and whether the check must refuse it."""
import gzip
import os
import runpy
import struct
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
COMMIT_TIME = 1_600_000_000


def program(link_time=0):
    """The start of a 64-bit PE program: the DOS header pointing at the PE signature at 0x40,
    then the COFF header with its link time; and some code."""
    dos = b"MZ" + bytes(0x3A) + struct.pack("<I", 0x40)
    coff = struct.pack("<HHIIIHH", 0x8664, 0, link_time, 0, 0, 0, 0x22)
    return dos + b"PE\0\0" + coff + bytes(range(256)) * 4


CODE = program()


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
    ("a longer path that ends with the build's", CODE + f"/mnt{BUILD}/src\0".encode(), False),
    ("a Windows drive's folder of the same name", CODE + f"C:{BUILD}\0".encode() + CODE, False),
    ("the path of the build at the start of the file", f"{BUILD}/a.cpp".encode() + CODE, True),
    ("the folder's name as part of another name, UTF-16",
     CODE + "/home/builder/quillmor.orig/a".encode("utf-16-le"), False),
    ("the path of the build alone, at the end of a string",
     CODE + f"QUILLMOR_SOURCE_DIR={BUILD}\0".encode() + CODE, True),
    ("the path of the build alone, at the end of the file", CODE + BUILD.encode(), True),
    ("the path of the build alone, in quotes, UTF-16",
     CODE + f'"{BUILD}"'.encode("utf-16-le") + CODE, True),
    ("the path of the build alone after another name that starts like it",
     CODE + f"{BUILD}-other/ {BUILD} ".encode(), True),
    # The checkout's folder keeps its name under the fixed one: only the build machine's
    # folders around it are traces.
    ("a path mapped to a fixed name", CODE + b"/usr/src/quillmor/src/a.cpp\0", False),
    ("a PE header with a time of its own", program(link_time=1_700_000_000), True),
    ("a PE header with the commit's time", program(link_time=COMMIT_TIME), False),
    ("a PE header's time elsewhere in the code", CODE + struct.pack("<I", 1_700_000_000), False),
]


class TraceCheck(unittest.TestCase):
    def run_check(self, *files):
        return subprocess.run([sys.executable, str(CHECK), *map(str, files), "--path", BUILD,
                               "--commit-time", str(COMMIT_TIME)], capture_output=True, text=True)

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

    def test_temporary_folders(self):
        # Without --path: the compilers' temporary folder, /tmp or the one TMPDIR names.
        cases = [("/tmp", None, True), ("/scratch/build-4a1f", "/scratch/build-4a1f", True),
                 ("/scratch/build-4a1f", None, False)]
        with tempfile.TemporaryDirectory() as folder:
            for temporary, tmpdir, refused in cases:
                with self.subTest(temporary=temporary, tmpdir=tmpdir):
                    program = Path(folder, "Quillmor.exe")
                    program.write_bytes(CODE + f"{temporary}/ccA1b2C3.s\0".encode())
                    environment = {k: v for k, v in os.environ.items() if k != "TMPDIR"}
                    if tmpdir:
                        environment["TMPDIR"] = tmpdir
                    result = subprocess.run([sys.executable, str(CHECK), str(program)],
                                            capture_output=True, text=True, env=environment)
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
