#!/usr/bin/env python3
"""Writes a manual page of quillmor-calc from its source, with what the program prints filled in
by the program itself, so that a new answer of quillmor-calc needs no edit of the page.

Usage: write-man-page.py QUILLMOR_CALC SOURCE OUTPUT

Two markers in SOURCE, each a roff comment on a line of its own:
- `.\\" keys printed by: quillmor-calc ARGS` becomes the list of the keys that the command
  prints, in bold, as the page's sentence goes on ("ships=, chance= and loss=.");
- `.\\" example: written by the build` before an .EX ... .EE block of `$ quillmor-calc ...` lines
  becomes the same block with each command's output after it, marked for
  tests/docs/check-examples.py, which runs the written page's examples again.
A page whose name holds `.ru.` is written in Russian ("и") for a Russian user.
"""

import os
import shlex
import subprocess
import sys
from pathlib import Path

KEYS_MARKER = '.\\" keys printed by: '
EXAMPLE_MARKER = '.\\" example: written by the build'
CHECKED_MARKER = '.\\" example: run and compared by tests/docs/check-examples.py'


def run(calc, command, russian):
    words = shlex.split(command)
    if not words or words[0] != "quillmor-calc":
        raise SystemExit(f"not a quillmor-calc command: {command}")
    environment = {
        "PATH": os.environ.get("PATH", "/usr/bin:/bin"),
        "LANG": "ru_RU.UTF-8" if russian else "C.UTF-8",
    }
    result = subprocess.run(
        [calc] + words[1:], env=environment, capture_output=True, text=True, check=False
    )
    return (result.stdout + result.stderr).splitlines()


def roff(line):
    """A line of output as roff shows it as it is."""
    line = line.replace("\\", "\\e").replace("-", "\\-").replace("\u2013", "\\(en")
    return "\\&" + line if line.startswith((".", "'")) else line


def key_list(keys, russian):
    """The keys in bold, separated as a sentence lists them, the last followed by a full stop."""
    if not keys:
        raise SystemExit("the command printed no key")
    lines = [f".BR {key} ," for key in keys[:-2]]
    if len(keys) >= 2:
        lines += [f".B {keys[-2]}", "и" if russian else "and"]
    return lines + [f".BR {keys[-1]} ."]


def write(calc, source, russian):
    lines = source.splitlines()
    written = []
    index = 0
    while index < len(lines):
        line = lines[index]
        index += 1
        if line.startswith(KEYS_MARKER):
            printed = run(calc, line[len(KEYS_MARKER) :], russian)
            keys = [text.split("=", 1)[0] + "=" for text in printed if "=" in text]
            written += key_list(keys, russian)
        elif line.strip() == EXAMPLE_MARKER:
            if index >= len(lines) or lines[index].strip() != ".EX":
                raise SystemExit(f"line {index}: the marker is not followed by .EX")
            written += [CHECKED_MARKER, ".EX"]
            index += 1
            while index < len(lines) and lines[index].strip() != ".EE":
                command = lines[index]
                index += 1
                if not command.startswith("$ "):
                    raise SystemExit(f"line {index}: not a command: {command}")
                written.append(command)
                written += [roff(text) for text in run(calc, command[2:], russian)]
            if index >= len(lines):
                raise SystemExit("an example block does not end")
        else:
            written.append(line)
    return "\n".join(written) + "\n"


def main():
    if len(sys.argv) != 4:
        raise SystemExit(__doc__)
    calc, source, output = sys.argv[1:]
    text = Path(source).read_text(encoding="utf-8")
    Path(output).write_text(write(calc, text, ".ru." in Path(source).name), encoding="utf-8")


if __name__ == "__main__":
    main()
