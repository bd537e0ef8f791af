#!/usr/bin/env python3
"""Runs the examples of the players' documents against the real quillmor-calc and fails on any
answer that differs from what the document shows.

Usage: check-examples.py QUILLMOR_CALC [DOCUMENT ...]
(default: README.md, README.ru.md and the two manual pages of quillmor-calc)

An example is found by its marker, never guessed:
- a console example: in Markdown, a fenced block right after the line
  `<!-- example: run and compared by tests/docs/check-examples.py -->`; in a manual page, an
  .EX ... .EE block right after the line `.\\" example: run and compared by ...`. Each line that
  starts with `$ ` is a command (`quillmor-calc ...`, optionally after NAME=value settings);
  the lines up to the next command are what the terminal shows, standard output and standard
  error alike. A line `...` alone stands for one or more lines left out of a long answer (a
  plan's middle rows); the lines around it must still be shown in full and in order.
- a worked example: in Markdown, the line
  `<!-- worked example: quillmor-calc ARGS -> KEY, KEY; quillmor-calc ARGS -> KEY -->`
  before a paragraph; the numbers in bold in that paragraph, in order, must be the values that
  the commands print for those keys, in order (digits only: 116,000,000 and 116 000 000 are
  one number).

A document in Russian (a name with `.ru.`) is run for a Russian user (LANG=ru_RU.UTF-8), any
other for an English one (LANG=C.UTF-8); a command's own settings go over these. A document with no marked example fails the check,
as does a marker with nothing to run after it.
"""

import os
import re
import shlex
import subprocess
import sys
from pathlib import Path

MARKER = "example: run and compared by tests/docs/check-examples.py"
MARKDOWN_MARKER = f"<!-- {MARKER} -->"
MAN_MARKER = f'.\\" {MARKER}'
WORKED = re.compile(r"^<!-- worked example: (.+) -->$")
BOLD_NUMBER = re.compile(r"\*\*(-?[0-9][0-9 ,\u00a0\u202f]*)\*\*")

ROOT = Path(__file__).resolve().parents[2]
DOCUMENTS = [
    "README.md",
    "README.ru.md",
    "resources/linux/quillmor-calc.1",
    "resources/linux/quillmor-calc.ru.1",
]


class Example:
    def __init__(self, where, command, shown):
        self.where = where
        self.command = command
        self.shown = shown


def unescape_roff(line):
    return (
        line.replace("\\&", "")
        .replace("\\-", "-")
        .replace("\\e", "\\")
        .replace("\\(em", "\u2014")
        .replace("\\(en", "\u2013")
    )


def console_examples(path, lines):
    """The marked console blocks: (line number, commands with what each shows)."""
    is_man = not path.name.endswith(".md")
    marker = MAN_MARKER if is_man else MARKDOWN_MARKER
    examples = []
    for number, line in enumerate(lines):
        if line.strip() != marker:
            continue
        where = f"{path.name}:{number + 1}"
        opening = lines[number + 1].strip() if number + 1 < len(lines) else ""
        if (is_man and opening != ".EX") or (not is_man and not opening.startswith("```")):
            raise SystemExit(f"{where}: the marker is not followed by an example block")
        block = []
        for body in lines[number + 2 :]:
            if (is_man and body.strip() == ".EE") or (not is_man and body.strip() == "```"):
                break
            block.append(unescape_roff(body) if is_man else body)
        else:
            raise SystemExit(f"{where}: the example block does not end")
        commands = []
        for body in block:
            if body.startswith("$ "):
                commands.append(Example(where, body[2:], []))
            elif commands:
                commands[-1].shown.append(body)
            else:
                raise SystemExit(f"{where}: the example block does not start with a command")
        if not commands:
            raise SystemExit(f"{where}: the example block holds no command")
        examples.extend(commands)
    return examples


def worked_examples(path, lines):
    """The marked worked examples: [(where, [(command, [keys])], [bold numbers])]."""
    found = []
    for number, line in enumerate(lines):
        match = WORKED.match(line.strip())
        if not match:
            continue
        where = f"{path.name}:{number + 1}"
        runs = []
        for part in match.group(1).split(";"):
            command, _, keys = part.partition("->")
            runs.append((command.strip(), [key.strip() for key in keys.split(",") if key.strip()]))
        paragraph = []
        for body in lines[number + 1 :]:
            if not body.strip():
                break
            paragraph.append(body)
        numbers = [re.sub(r"[^0-9-]", "", bold) for bold in BOLD_NUMBER.findall(" ".join(paragraph))]
        if not numbers or not all(keys for _, keys in runs):
            raise SystemExit(f"{where}: a worked example needs keys and numbers in bold")
        found.append((where, runs, numbers))
    return found


def run(calc, command, russian):
    """What the terminal shows for one command line, without the line ends."""
    words = shlex.split(command)
    settings = {}
    while words and re.match(r"^[A-Z_]+=", words[0]):
        name, _, value = words.pop(0).partition("=")
        settings[name] = value
    if not words or words[0] != "quillmor-calc":
        raise SystemExit(f"not a quillmor-calc command: {command}")
    environment = {
        "PATH": os.environ.get("PATH", "/usr/bin:/bin"),
        "LANG": "ru_RU.UTF-8" if russian else "C.UTF-8",
    }
    environment.update(settings)
    result = subprocess.run(
        [calc] + words[1:], env=environment, capture_output=True, text=True, check=False
    )
    return (result.stdout + result.stderr).splitlines()


ELISION = "..."


def matches(shown, printed):
    """Whether the program's lines are the document's, each `...` standing for one or more."""
    if ELISION not in shown:
        return shown == printed
    parts, part = [], []
    for line in shown + [ELISION]:
        if line == ELISION:
            parts.append(part)
            part = []
        else:
            part.append(line)
    head, *middle, tail = parts
    if printed[: len(head)] != head or (tail and printed[-len(tail) :] != tail):
        return False
    rest = printed[len(head) : len(printed) - len(tail)]
    for part in middle:
        # the next occurrence after at least one left-out line
        found = next(
            (i for i in range(1, len(rest) - len(part) + 1) if rest[i : i + len(part)] == part),
            None,
        )
        if found is None:
            return False
        rest = rest[found + len(part) :]
    return len(rest) >= 1


def values(shown):
    return dict(line.split("=", 1) for line in shown if "=" in line)


def check(calc, path):
    """The number of examples checked in the document and its failures."""
    lines = path.read_text(encoding="utf-8").splitlines()
    russian = ".ru." in path.name
    failures = []
    consoles = console_examples(path, lines)
    for example in consoles:
        shown = run(calc, example.command, russian)
        if not matches(example.shown, shown):
            failures.append(
                f"{example.where}: $ {example.command}\n  the document shows: {example.shown}\n"
                f"  the program shows:  {shown}"
            )
    worked = worked_examples(path, lines)
    for where, runs, numbers in worked:
        answers = []
        for command, keys in runs:
            printed = values(run(calc, command, russian))
            answers += [printed.get(key, f"(no {key}=)") for key in keys]
        if answers != numbers:
            failures.append(
                f"{where}: the numbers in bold are {numbers}, the program gives {answers}"
            )
    return len(consoles) + len(worked), failures


def main():
    if len(sys.argv) < 2:
        raise SystemExit(__doc__)
    calc = sys.argv[1]
    documents = [Path(name) for name in sys.argv[2:]] or [ROOT / name for name in DOCUMENTS]
    failures = []
    for path in documents:
        count, found = check(calc, path)
        if count == 0:
            failures.append(f"{path.name}: no marked example found (marker: {MARKER})")
        else:
            print(f"{path.name}: {count} examples checked")
        failures += found
    if failures:
        print("\n".join(failures), file=sys.stderr)
        print("FAIL: the documents' examples do not match the program", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
