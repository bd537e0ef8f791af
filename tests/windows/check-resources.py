#!/usr/bin/env python3
"""Reads back what Quillmor.exe carries for Windows: a windowed program (no console), its
version record, its icon images as resources 30001 and 30002 in icon group 1 (byte for byte
the images of quillmor.ico), and imports of Windows' own libraries only, so that it runs on
a Windows with nothing installed.

Usage: check-resources.py QUILLMOR_EXE QUILLMOR_ICO VERSION    (needs python3-pefile)
VERSION is the project's, as 1.0.0.0: the record's numbers, and its texts as major.minor
with the minor in two digits ("1.00").
"""
import struct
import sys

import pefile

RT_ICON = 3
RT_GROUP_ICON = 14
IMAGE_SUBSYSTEM_WINDOWS_GUI = 2

FIXED_STRINGS = {
    "CompanyName": "For Brenholt",
    "ProductName": "Quillmor",
    "InternalName": "Quillmor",
    "OriginalFilename": "Quillmor.exe",
}
# Libraries that every Windows has; anything else would have to come with the program.
SYSTEM_LIBRARIES = {
    "advapi32.dll", "comdlg32.dll", "d2d1.dll", "d3d11.dll", "d3d9.dll", "dwmapi.dll",
    "dwrite.dll", "dxgi.dll", "gdi32.dll", "imm32.dll", "kernel32.dll", "msvcrt.dll",
    "netapi32.dll", "ole32.dll", "oleaut32.dll", "setupapi.dll", "shell32.dll",
    "shlwapi.dll", "user32.dll", "userenv.dll", "uxtheme.dll", "version.dll", "winmm.dll",
    "ws2_32.dll", "wtsapi32.dll", "authz.dll", "mpr.dll", "crypt32.dll", "bcrypt.dll",
    "rpcrt4.dll", "secur32.dll", "cfgmgr32.dll", "ntdll.dll", "winspool.drv", "shcore.dll",
}

failures = 0


def check(ok, what):
    global failures
    print(("  ok    " if ok else "  FAIL  ") + what)
    failures += 0 if ok else 1


def resource_data(pe, type_id, name_id):
    for type_entry in pe.DIRECTORY_ENTRY_RESOURCE.entries:
        if type_entry.id != type_id:
            continue
        for name_entry in type_entry.directory.entries:
            if name_entry.id == name_id:
                data = name_entry.directory.entries[0].data.struct
                return pe.get_data(data.OffsetToData, data.Size)
    return None


def main(exe_path, ico_path, version):
    major, minor, patch, tweak = (int(part) for part in version.split("."))
    pe = pefile.PE(exe_path)
    check(pe.OPTIONAL_HEADER.Subsystem == IMAGE_SUBSYSTEM_WINDOWS_GUI,
          "a windowed program, no console")

    fixed = pe.VS_FIXEDFILEINFO[0]
    numbers = (major << 16 | minor, patch << 16 | tweak)
    check((fixed.FileVersionMS, fixed.FileVersionLS) == numbers, f"FILEVERSION {version}")
    check((fixed.ProductVersionMS, fixed.ProductVersionLS) == numbers,
          f"PRODUCTVERSION {version}")
    check((fixed.FileFlagsMask, fixed.FileFlags) == (0, 0), "no file flags")
    check((fixed.FileOS, fixed.FileType, fixed.FileSubtype) == (4, 1, 0),
          "VOS__WINDOWS32, VFT_APP")
    strings, translations = {}, []
    for info in pe.FileInfo[0]:
        if info.Key == b"StringFileInfo":
            for table in info.StringTable:
                check(table.LangID == b"040904B0", "string table 040904B0")
                strings.update({k.decode(): v.decode() for k, v in table.entries.items()})
        elif info.Key == b"VarFileInfo":
            for var in info.Var:
                translations.append(var.entry.get(b"Translation"))
    text = f"{major}.{minor:02d}"
    expected = dict(FIXED_STRINGS, FileVersion=text, ProductVersion=text)
    check(strings == expected, f"version strings {strings}")
    check(translations == ["0x0409 0x04b0"], f"translation 0x409, 1200 ({translations})")

    ico = open(ico_path, "rb").read()
    group = resource_data(pe, RT_GROUP_ICON, 1)
    check(group is not None, "icon group 1")
    if group is None:
        return
    _, kind, count = struct.unpack_from("<HHH", ico)
    check(struct.unpack_from("<HHH", group) == (0, kind, count), f"{count} icon images")
    for i in range(count):
        width, height, colours, _, planes, bits, size, offset = struct.unpack_from(
            "<BBBBHHII", ico, 6 + 16 * i)
        entry = struct.unpack_from("<BBBBHHIH", group, 6 + 14 * i)
        resource = 30001 + i
        check(entry == (width, height, colours, 0, planes, bits, size, resource),
              f"group entry {i}: {width}x{height}, {bits} bits, resource {resource}")
        image = resource_data(pe, RT_ICON, resource)
        check(image == ico[offset:offset + size], f"icon resource {resource} is image {i}")

    imports = {entry.dll.decode().lower() for entry in pe.DIRECTORY_ENTRY_IMPORT}
    # api-ms-win-*: Windows' own API sets.
    foreign = sorted(name for name in imports - SYSTEM_LIBRARIES
                     if not name.startswith("api-ms-win-"))
    check(not foreign, f"imports only Windows' own libraries (others: {foreign})")


if __name__ == "__main__":
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2], sys.argv[3])
    sys.exit(1 if failures else 0)
