#!/usr/bin/env python3
"""Checks the links of the project's Markdown files: every relative link must name a file or
folder that exists, and every #anchor a heading of the file that it points into, by the anchor
that GitHub gives that heading. Links to other sites (http, https, mailto) are not followed.

Usage: tools/check-links.py [FOLDER]   (default: the project's folder)
Prints each broken link as FILE:LINE: TARGET: WHY, and exits with status 1 when there is one.
"""

import os
import re
import sys
import unicodedata
from pathlib import Path
from urllib.parse import unquote

# Folders that hold what a build or npm wrote, not the project's own documents.
SKIPPED_FOLDERS = {"node_modules", ".git"}

FENCE = re.compile(r"^ {0,3}(`{3,}|~{3,})")
ATX_HEADING = re.compile(r"^ {0,3}#{1,6}(?:[ \t]+(.*?))?(?:[ \t]+#+)?[ \t]*$")
SETEXT_UNDERLINE = re.compile(r"^ {0,3}(=+|-+)[ \t]*$")
CODE_SPAN = re.compile(r"(`+)(.+?)\1")
# [text](target "title") and ![alt](target); the text may hold one level of brackets (an
# image inside a link).
INLINE_LINK = re.compile(r"!?\[(?:[^\[\]]|\[[^\[\]]*\])*\]\(\s*<?([^)\s>]*)>?(?:\s+\"[^\"]*\")?\s*\)")
REFERENCE_DEFINITION = re.compile(r"^ {0,3}\[[^\]]+\]:\s*<?(\S+?)>?(?:\s+.*)?$")
HTML_LINK = re.compile(r"<(?:a|img)\b[^>]*?\b(?:href|src)\s*=\s*[\"']([^\"']*)[\"']", re.I)
EXTERNAL = re.compile(r"^(?:[a-z][a-z0-9+.-]*:|//)", re.I)


def skipped(folder_name):
    return folder_name in SKIPPED_FOLDERS or folder_name == "build" or folder_name.startswith("build-")


def markdown_files(root):
    for folder, folders, files in os.walk(root):
        folders[:] = sorted(f for f in folders if not skipped(f))
        for name in sorted(files):
            if name.lower().endswith(".md"):
                yield Path(folder) / name


def prose_lines(text):
    """(line number, line, the line with its code spans blanked) for each line outside fenced
    code blocks."""
    fence = None
    for number, line in enumerate(text.splitlines(), start=1):
        opening = FENCE.match(line)
        if fence:
            if opening and opening.group(1)[0] == fence[0] and len(opening.group(1)) >= len(fence):
                fence = None
            continue
        if opening:
            fence = opening.group(1)
            continue
        yield number, line, CODE_SPAN.sub(lambda span: " " * len(span.group(0)), line)


def heading_text(markdown):
    """The text that a heading shows: links by their text, code and emphasis by their letters."""
    text = re.sub(r"!?\[((?:[^\[\]]|\[[^\[\]]*\])*)\]\([^)]*\)", r"\1", markdown)
    text = re.sub(r"<[^>]+>", "", text)
    return text.replace("`", "").replace("*", "").strip()


def slug(heading):
    """GitHub's anchor of a heading: lower case, letters (of any script), digits, marks,
    hyphens and underscores kept, other characters dropped, each space a hyphen."""
    kept = []
    for character in heading.lower():
        category = unicodedata.category(character)
        if character in "-_" or category[0] in "LNM":
            kept.append(character)
        elif character == " ":
            kept.append("-")
    return "".join(kept)


def anchors(text):
    """Every anchor of a Markdown text; a repeated heading's anchor takes -1, -2, ..."""
    found = set()
    seen = {}
    lines = list(prose_lines(text))
    for index, (number, line, _) in enumerate(lines):
        heading = None
        atx = ATX_HEADING.match(line)
        if atx:
            heading = atx.group(1) or ""
        elif (
            index + 1 < len(lines)
            and lines[index + 1][0] == number + 1
            and SETEXT_UNDERLINE.match(lines[index + 1][2])
            and line.strip()
            and not line.startswith(("    ", "\t"))
        ):
            heading = line
        if heading is None:
            continue
        base = slug(heading_text(heading))
        anchor = base
        while anchor in found:
            seen[base] = seen.get(base, 0) + 1
            anchor = f"{base}-{seen[base]}"
        found.add(anchor)
    return found


def links(text):
    """(line number, target) for every link of a Markdown text outside code."""
    for number, _, line in prose_lines(text):
        for pattern in (INLINE_LINK, REFERENCE_DEFINITION, HTML_LINK):
            for match in pattern.finditer(line):
                yield number, match.group(1)


def broken_links(root):
    root = root.resolve()
    anchors_of = {}
    for document in markdown_files(root):
        text = document.read_text(encoding="utf-8")
        for number, target in links(text):
            if not target or EXTERNAL.match(target):
                continue
            path, _, anchor = target.partition("#")
            path = unquote(path)
            if not path:
                pointed = document
            elif path.startswith("/"):
                pointed = root / path.lstrip("/")
            else:
                pointed = document.parent / path
            where = f"{document.relative_to(root)}:{number}: {target}"
            if not pointed.exists():
                yield f"{where}: no such file"
                continue
            if not anchor:
                continue
            if pointed.is_dir() or pointed.suffix.lower() != ".md":
                yield f"{where}: an anchor into a file that is not Markdown"
                continue
            key = pointed.resolve()
            if key not in anchors_of:
                anchors_of[key] = anchors(key.read_text(encoding="utf-8"))
            if unquote(anchor) not in anchors_of[key]:
                yield f"{where}: no heading with this anchor"


def main(arguments):
    root = Path(arguments[0]) if arguments else Path(__file__).resolve().parent.parent
    broken = list(broken_links(root))
    for line in broken:
        print(line)
    if broken:
        print(f"{len(broken)} broken link(s)", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
