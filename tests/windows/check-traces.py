#!/usr/bin/env python3
"""Checks that the program files of a Windows download hold nothing of the machine that built
them, so that anyone who rebuilds the same commit gets the same bytes:
  - no path of the build machine: the checkout, the cache folder (where Qt for Windows is
    built), the home folder, the temporary folders; in 8-bit and in UTF-16 text, followed by a
    separator or standing alone (a string that ends with it, a quote or a space after it);
  - no time in a PE header (its TimeDateStamp) but the commit's, which the build's strip writes
    there from SOURCE_DATE_EPOCH (any other would be the build's);
  - no gzip stream whose header records a time.

Usage: check-traces.py DOWNLOAD.zip|FILE... [--path PATH]... [--commit-time SECONDS]
  Each zip's .exe and .dll members are read, each other file as it is. Without --path, the
  paths looked for are this checkout, the cache folder, $HOME, /tmp and $TMPDIR. Without
  --commit-time, the commit's time is SOURCE_DATE_EPOCH or this checkout's last commit's. Exits
  1 naming each trace found, 0 when there is none."""
import argparse
import os
import struct
import subprocess
import sys
import zipfile
import zlib
from pathlib import Path

PROGRAM_SUFFIXES = (".exe", ".dll")


ROOT = Path(__file__).resolve().parents[2]


def default_commit_time():
    """The time that the build writes where a time must stand: SOURCE_DATE_EPOCH, as the build
    takes it, or the checkout's last commit's."""
    if os.environ.get("SOURCE_DATE_EPOCH"):
        return int(os.environ["SOURCE_DATE_EPOCH"])
    result = subprocess.run(["git", "-C", str(ROOT), "log", "-1", "--format=%ct"],
                            capture_output=True, text=True)
    return int(result.stdout) if result.returncode == 0 else None


def default_paths():
    cache = Path(os.environ.get("XDG_CACHE_HOME") or Path.home() / ".cache") / "quillmor"
    paths = [str(ROOT), str(cache), str(Path.home()), "/tmp"]
    # The compilers write their temporary files where TMPDIR says.
    if os.environ.get("TMPDIR"):
        paths.append(os.environ["TMPDIR"])
    return paths


# What may go on in a file's name: a path followed by one of these is the start of another name
# (/tmp of /tmpfile, /tmp.1 or /tmp-old); followed by anything else, a separator, the end of
# the data or of a string, a quote, a space, it names the folder itself or what lies inside.
NAME_CHARACTERS = frozenset(
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789._-+~@")


def continues_name(character):
    return character in NAME_CHARACTERS or ord(character) >= 0x80


def path_traces(data, paths):
    """The paths found in data, each with where it first stands."""
    found = []
    for path in paths:
        text = path.rstrip("/")
        if not text:
            continue
        for encoding, width in (("utf-8", 1), ("utf-16-le", 2)):
            needle = text.encode(encoding)
            offset = data.find(needle)
            while offset >= 0:
                end = offset + len(needle)
                before = data[max(offset - width, 0) : offset].decode(encoding, errors="replace")
                after = data[end : end + width].decode(encoding, errors="replace")
                # After a name or a drive ("/var/tmp", Windows' own "C:/tmp") it is another path.
                inside = before in NAME_CHARACTERS or before == ":"
                if not inside and not (len(after) == 1 and continues_name(after)):
                    found.append(f"the path {text} ({encoding}) at {offset:#x}")
                    break
                offset = data.find(needle, offset + 1)
    return found


def link_times(data, commit_time):
    """The time that a PE header records, its COFF header's TimeDateStamp, when it is neither 0
    nor the commit's time."""
    if len(data) < 0x40 or data[:2] != b"MZ":
        return []
    (header,) = struct.unpack_from("<I", data, 0x3C)
    if data[header : header + 4] != b"PE\0\0" or len(data) < header + 12:
        return []
    (stamp,) = struct.unpack_from("<I", data, header + 8)
    if stamp in (0, commit_time):
        return []
    return [f"a time {stamp} in the PE header at {header + 8:#x}, not the commit's {commit_time}"]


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
    parser.add_argument("--commit-time", type=int)
    arguments = parser.parse_args()
    paths = arguments.paths or default_paths()
    commit_time = arguments.commit_time or default_commit_time()

    checked = 0
    failures = 0
    for name, data in program_files(arguments.files):
        checked += 1
        traces = path_traces(data, paths) + link_times(data, commit_time) + gzip_times(data)
        for trace in traces:
            print(f"FAIL: {name}: {trace}")
            failures += 1
    if checked == 0:
        print("FAIL: no program file to check", file=sys.stderr)
        return 1
    if failures:
        return 1
    print(f"ok: {checked} program files, no path of {', '.join(paths)}, no time but the commit's,"
          " no dated gzip stream")
    return 0


if __name__ == "__main__":
    sys.exit(main())
