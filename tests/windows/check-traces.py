#!/usr/bin/env python3
"""Checks that the program files of a Windows download hold nothing of the machine that built
them, so that anyone who rebuilds the same commit gets the same bytes:
  - no path of the build machine: the checkout, the cache folder (where Qt for Windows is
    built), the home folder, the temporary folder; in 8-bit and in UTF-16 text;
  - no gzip stream whose header records a time.

Usage: check-traces.py DOWNLOAD.zip|FILE... [--path PATH]...
  Each zip's .exe and .dll members are read, each other file as it is. Without --path, the
  paths looked for are this checkout, the cache folder, $HOME and /tmp. Exits 1 naming each
  trace found, 0 when there is none."""
import argparse
import os
import struct
import sys
import zipfile
import zlib
from pathlib import Path

PROGRAM_SUFFIXES = (".exe", ".dll")


def default_paths():
    root = Path(__file__).resolve().parents[2]
    cache = Path(os.environ.get("XDG_CACHE_HOME") or Path.home() / ".cache") / "quillmor"
    return [str(root), str(cache), str(Path.home()), "/tmp"]


def path_traces(data, paths):
    """The paths found in data, each with where it first stands. A path counts as a folder:
    followed by a separator, so that /tmp does not match /tmpfile."""
    found = []
    for path in paths:
        for separator in ("/", "\\"):
            needle = path.rstrip("/") + separator
            for encoding in ("utf-8", "utf-16-le"):
                offset = data.find(needle.encode(encoding))
                if offset >= 0:
                    found.append(f"the path {needle} ({encoding}) at {offset:#x}")
    return found


def gzip_times(data):
    """The gzip streams in data whose header records a time: a header (magic, deflate, no
    reserved flags) followed by a stream that inflates, so that stray bytes that look like a
    header do not count."""
    found = []
    offset = data.find(b"\x1f\x8b\x08")
    while offset >= 0:
        header = data[offset : offset + 10]
        if len(header) == 10 and header[3] & 0xE0 == 0:
            (mtime,) = struct.unpack_from("<I", header, 4)
            inflater = zlib.decompressobj(16 + zlib.MAX_WBITS)
            try:
                inflated = inflater.decompress(data[offset : offset + (1 << 16)], 64)
            except zlib.error:
                inflated = b""
            if inflated and mtime != 0:
                found.append(f"a gzip stream at {offset:#x} dated {mtime}")
        offset = data.find(b"\x1f\x8b\x08", offset + 1)
    return found


def program_files(names):
    """(name, bytes) of every program file to check."""
    for name in names:
        if zipfile.is_zipfile(name):
            with zipfile.ZipFile(name) as archive:
                for member in archive.namelist():
                    if member.lower().endswith(PROGRAM_SUFFIXES):
                        yield f"{name}:{member}", archive.read(member)
        else:
            yield name, Path(name).read_bytes()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("files", nargs="+")
    parser.add_argument("--path", action="append", dest="paths")
    arguments = parser.parse_args()
    paths = arguments.paths or default_paths()

    checked = 0
    failures = 0
    for name, data in program_files(arguments.files):
        checked += 1
        for trace in path_traces(data, paths) + gzip_times(data):
            print(f"FAIL: {name}: {trace}")
            failures += 1
    if checked == 0:
        print("FAIL: no program file to check", file=sys.stderr)
        return 1
    if failures:
        return 1
    print(f"ok: {checked} program files, no path of {', '.join(paths)}, no dated gzip stream")
    return 0


if __name__ == "__main__":
    sys.exit(main())
