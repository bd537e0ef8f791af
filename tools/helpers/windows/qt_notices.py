#!/usr/bin/env python3
"""The notices of the third-party code that Quillmor.exe carries inside its static Qt.

Usage: qt_notices.py QT_PREFIX OUTPUT

Reads the attribution records (qt_attribution.json) of the Qt source that QT_PREFIX was built
from, with the licence and copyright files they name, from QT_PREFIX/share/attribution/
(tools/helpers/build-qt-windows.sh keeps them there), and writes OUTPUT: for each component in the
programs, its name, version, licence and copyright, then the full text of every licence file it
names. Every record counts as in the programs unless LEFT_OUT names it, with a fact of the built
Qt that shows it is not (tests/windows/check-notices.py checks each fact against the built Qt).
"""

import json
import posixpath
import sys
from pathlib import Path

# Records of code that is not in the programs, by the record's "Name" (no two records share
# one; "libdus" is spelled as the record spells it) -> (evidence, why). The evidence is a fact
# of the built Qt:
#   ("feature", NAME)    Qt was configured without feature NAME (QT_FEATURE_NAME is -1)
#   ("windows",)         Qt was built for Windows (its Windows platform plugin is there), and
#                        the code is for other systems only
#   ("architecture", A)  Qt was built for a processor other than A
#   ("build",)           the record lies under cmake/: scripts of Qt's own build
#   ("tests-only", M)    Qt module M, which only the tests link: the downloads do not carry it
LEFT_OUT = {
    "extra-cmake-modules": (("build",), "CMake scripts of Qt's build"),
    "KWin": (("build",), "CMake scripts of Qt's build"),
    "Vulkan Memory Allocator": (("feature", "vulkan"), "Vulkan back end, not built"),
    "Vulkan API Registry": (("feature", "vulkan"), "Vulkan functions, not built"),
    "OpenGL Headers": (("feature", "opengl"), "OpenGL, not built"),
    "OpenGL ES 2 Headers": (("feature", "opengl"), "OpenGL, not built"),
    "libdus-1 headers": (("feature", "dbus"), "Qt D-Bus, not built"),
    "libpsl - C library to handle the Public Suffix List": (
        ("feature", "network"), "Qt Network, not built"),
    "The Public Suffix List": (("feature", "network"), "Qt Network, not built"),
    "XCB-XInput": (("feature", "xcb"), "the X11 platform, not built"),
    "Native Style for Android": (("windows",), "Android only"),
    "Gradle wrapper": (("windows",), "Android packaging only"),
    "Cocoa Platform Plugin": (("windows",), "macOS only"),
    "QEventDispatcher on macOS": (("windows",), "macOS only"),
    "forkfd": (("windows",), "Unix only"),
    "Bitstream Vera Font": (("windows",), "WebAssembly only"),
    "DejaVu Fonts": (("windows",), "WebAssembly only"),
    "Pixman": (("architecture", "arm"), "ARM NEON only"),
    "Valgrind": (("tests-only", "Test"), "Qt Test (and Linux and macOS only)"),
    "Linux Performance Events": (("tests-only", "Test"), "Qt Test (and Linux and Android only)"),
    "Cycle": (("tests-only", "Test"), "Qt Test"),
}


def read_text(path):
    return path.read_text(encoding="utf-8", errors="replace")


def names(entry, key):
    """The file names under `key`: one, a list, or none."""
    value = entry.get(key) or []
    return [value] if isinstance(value, str) else list(value)


def records(prefix):
    """Every attribution record of the Qt at `prefix`, with its folder, in a fixed order."""
    root = Path(prefix) / "share" / "attribution"
    found = []
    for path in sorted(root.rglob("qt_attribution.json")):
        # Some records hold raw line breaks inside strings.
        data = json.loads(read_text(path), strict=False)
        for entry in data if isinstance(data, list) else [data]:
            found.append((path.parent.relative_to(root), entry))
    if not found:
        sys.exit(f"no attribution records under {root}: build Qt with tools/helpers/build-qt-windows.sh")
    return root, found


def licence_files(root, folder, entry):
    """(name as the source tree has it, path in the prefix) of each licence file of `entry`."""
    return [
        (posixpath.normpath((folder / name).as_posix()), (root / folder / name).resolve())
        for name in names(entry, "LicenseFile") + names(entry, "LicenseFiles")
    ]


def included(prefix):
    """(root, [(folder, entry)]) of the records of code that is in the programs."""
    root, found = records(prefix)
    return root, [(folder, entry) for folder, entry in found if entry["Name"] not in LEFT_OUT]


def main(prefix, output):
    version = read_text(Path(prefix) / "share" / "qt-version").strip()
    root, components = included(prefix)
    components.sort(key=lambda component: component[1]["Name"].casefold())
    rule = "=" * 78
    lines = [
        f"Third-party code inside Quillmor.exe, which carries Qt {version} inside it",
        "",
        "Qt itself is used under the GNU LGPL 3 (QT-LICENCE.txt). The code below comes with Qt's",
        "source, each part under its own licence. For each: its name and version, its licence,",
        "its copyright, and the full text of its licence.",
        "",
    ]
    for _, entry in components:
        version_note = f" {entry['Version']}" if entry.get("Version") else ""
        lines.append(f"  {entry['Name']}{version_note}: {entry['License']}")
    for folder, entry in components:
        lines += ["", rule, f"{entry['Name']} [{entry['Id']}]", rule, ""]
        if entry.get("Version"):
            lines.append(f"Version: {entry['Version']}")
        lines.append(f"Licence: {entry['License']}")
        if entry.get("Homepage"):
            lines.append(f"Home page: {entry['Homepage']}")
        lines.append(f"In Qt: {' '.join(entry['QtUsage'].split())}")
        lines += ["", "Copyright:"]
        copyright_texts = [entry["Copyright"]] if entry.get("Copyright") else []
        copyright_texts += [read_text(root / folder / name) for name in names(entry, "CopyrightFile")]
        for text in copyright_texts:
            lines += ["  " + line.strip() for line in text.strip().splitlines()]
        for name, path in licence_files(root, folder, entry):
            if not path.is_file():
                sys.exit(f"{entry['Id']}: no licence file {path}")
            lines += ["", f"--- {name} ---", "", read_text(path).rstrip()]
    Path(output).write_text("\n".join(lines) + "\n", encoding="utf-8")


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit("usage: qt_notices.py QT_PREFIX OUTPUT")
    main(sys.argv[1], sys.argv[2])
