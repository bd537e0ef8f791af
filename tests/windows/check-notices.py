#!/usr/bin/env python3
"""Checks that the Windows zip carries a notice for every third-party component of its Qt.

Usage: check-notices.py QT_PREFIX ZIP

Lists the components of the Qt built at QT_PREFIX: the attribution records of its source and
the bundled libraries that it built and installed. Each must either have its notice in the
zip's licences/qt/THIRD-PARTY.txt (its name, version, licence and copyright, and the full text
of every licence file it names), or be left out for a reason that the built Qt confirms (a
feature it was configured without, a system it was not built for, a module that no program of
the zip carries). Also checks that licences/qt/QT-LICENCE.txt names the version of that Qt,
and that the MinGW-w64 run-time's notice is there. Prints one line a check.
"""

import re
import sys
import zipfile
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "tools" / "helpers" / "windows"))
import qt_notices  # noqa: E402

failures = 0


def check(ok, message):
    global failures
    print(f"  {'ok  ' if ok else 'FAIL'}  {message}")
    if not ok:
        failures += 1


def normalised(text):
    """Text with its lines' trailing blanks and line-end style set aside."""
    return "\n".join(line.rstrip() for line in text.replace("\r\n", "\n").splitlines()).strip()


def member(archive, path):
    """The text of the file at `path` under the zip's top folder, or None."""
    for name in archive.namelist():
        if name.split("/", 1)[-1] == path:
            return archive.read(name).decode("utf-8")
    return None


def sections(text):
    """{component id: its section} of a THIRD-PARTY.txt."""
    parts = re.split(r"^=+\n(.*) \[(.*)\]\n=+\n", text, flags=re.M)
    return {parts[i + 1]: (parts[i], parts[i + 2]) for i in range(1, len(parts) - 1, 3)}


def built_features(prefix):
    """{feature: enabled} as the built Qt's configuration headers define them."""
    features = {}
    for header in list((prefix / "include").rglob("qt*-config*.h")) + list(
            (prefix / "include").rglob("qconfig*.h")):
        for name, value in re.findall(r"#define QT_FEATURE_(\w+) (-?1)\b", header.read_text()):
            features[name] = value == "1"
    return features


def built_version(prefix):
    config = (prefix / "lib" / "cmake" / "Qt6" / "Qt6ConfigVersionImpl.cmake").read_text()
    return re.search(r'set\(PACKAGE_VERSION "([^"]+)"\)', config).group(1)


def confirmed(evidence, folder, prefix, features, programs):
    """Whether the built Qt shows the `evidence` for leaving out a record in `folder`."""
    kind = evidence[0]
    if kind == "feature":
        return features.get(evidence[1]) is False
    if kind == "windows":
        return any((prefix / "plugins" / "platforms").glob("libqwindows.a"))
    if kind == "architecture":
        qconfig = (prefix / "mkspecs" / "qconfig.pri").read_text()
        architectures = set(re.findall(r"^\s*QT_ARCH = (\S+)", qconfig, flags=re.M))
        return bool(architectures) and not any(a.startswith(evidence[1]) for a in architectures)
    if kind == "build":
        return folder.parts[0] == "cmake"
    if kind == "tests-only":
        # What Qt Test prints as a test starts, in its library and in whatever links it.
        marker = b"Using QtTest library"
        library = prefix / "lib" / f"libQt6{evidence[1]}.a"
        return (library.is_file() and marker in library.read_bytes() and
                not any(marker in program for program in programs.values()))
    return False


def main(prefix, zip_path):
    prefix = Path(prefix)
    with zipfile.ZipFile(zip_path) as archive:
        third_party = member(archive, "licences/qt/THIRD-PARTY.txt")
        qt_licence = member(archive, "licences/qt/QT-LICENCE.txt")
        mingw = member(archive, "licences/mingw-w64/COPYRIGHT.txt")
        programs = {name: archive.read(name) for name in archive.namelist()
                    if name.lower().endswith(".exe")}
    check(third_party is not None, "licences/qt/THIRD-PARTY.txt is in the zip")
    check(qt_licence is not None, "licences/qt/QT-LICENCE.txt is in the zip")
    if third_party is None or qt_licence is None:
        return
    version = built_version(prefix)
    check(f"Qt {version} " in qt_licence, f"QT-LICENCE.txt names the Qt built, {version}")
    check(mingw is not None and "winpthreads" in mingw,
          "licences/mingw-w64/COPYRIGHT.txt, with the POSIX threads' licence, is in the zip")

    root, found = qt_notices.records(prefix)
    noticed = sections(third_party)
    features = built_features(prefix)
    components = set()
    for folder, entry in found:
        component = entry["Id"]
        components.add(component)
        if entry["Name"] in qt_notices.LEFT_OUT:
            evidence, reason = qt_notices.LEFT_OUT[entry["Name"]]
            check(component not in noticed and
                  confirmed(evidence, folder, prefix, features, programs),
                  f"{entry['Name']}: left out, {reason} ({' '.join(evidence)}, as built)")
            continue
        name, section = noticed.get(component, ("", ""))
        problems = []
        if name != entry["Name"]:
            problems.append("no section")
        for field in ("Version", "License"):
            if entry.get(field) and entry[field] not in section:
                problems.append(f"no {field.lower()}")
        copyright_lines = entry.get("Copyright", "").splitlines()
        copyright_lines += [line for name in qt_notices.names(entry, "CopyrightFile")
                            for line in qt_notices.read_text(root / folder / name).splitlines()]
        if any(line.strip() not in section for line in copyright_lines):
            problems.append("not every copyright line")
        for name, path in qt_notices.licence_files(root, folder, entry):
            if normalised(qt_notices.read_text(path)) not in normalised(section):
                problems.append(f"not the text of {name}")
        title = " ".join(filter(None, (entry["Name"], entry.get("Version"))))
        check(not problems, f"{title}: notice in the zip" +
              (": " + ", ".join(problems) if problems else ""))

    # The bundled libraries that the built Qt installed, each from a folder of its source with
    # records of its own (harfbuzz from src/3rdparty/harfbuzz-ng, and so on).
    for library in sorted((prefix / "lib").glob("libQt6Bundled*.a")):
        name = library.name[len("libQt6Bundled"):-len(".a")].lower()
        owners = [entry["Id"] for folder, entry in found
                  if folder.parts[:2] == ("src", "3rdparty") and len(folder.parts) == 3 and
                  folder.parts[2].lower().startswith(name)]
        check(bool(owners) and all(owner in noticed for owner in owners),
              f"bundled library {library.name}: noticed as {', '.join(owners) or 'nothing'}")
    for component in sorted(set(noticed) - components):
        check(False, f"{component}: a notice with no record in the built Qt")


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit("usage: check-notices.py QT_PREFIX ZIP")
    main(sys.argv[1], sys.argv[2])
    if failures:
        print(f"{failures} notice check(s) failed.")
        sys.exit(1)
