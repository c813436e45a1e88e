#!/usr/bin/env python3
"""Writes the two resources from which an editor learns about a module.

pipl.bin gives its menu entry and the images it accepts; aete.bin gives its scripting terms.
"""
import argparse
import struct
from pathlib import Path

FAMILY = "Vardolix"
MAKER = "Quenmark"
SUITE = "Vdlx"
DESCRIPTION = "Photo Effects"
TERMINOLOGY_ID = 16000
CONTROL_COUNT = 256
LARGEST_SIDE = 2_000_000

# From the top bit of the first byte on.
MODES = ["Bitmap", "Grayscale", "Indexed", "RGB", "CMYK", "HSL", "HSB", "Multichannel", "Duotone", "Lab"]

# For each filter case: how input and output are handled, and flags.
FILTER_CASES = [(1, 1, 1), (1, 1, 1), (10, 1, 1), (10, 1, 3), (10, 1, 3), (10, 1, 1), (10, 1, 1)]


def code(characters):
    return characters.encode("ascii")[::-1]


def int16(*numbers):
    return struct.pack(f"<{len(numbers)}H", *numbers)


def int32(*numbers):
    return struct.pack(f"<{len(numbers)}I", *numbers)


def counted(text):
    return bytes([len(text)]) + text.encode("ascii")


def terminated(text):
    return text.encode("ascii") + b"\0"


def padded(data, at_least=0):
    data += bytes(at_least)
    return data + bytes(-len(data) % 4)


def property_list(title, has_dialog, modes, enable):
    mode_bits = sum(0x8000 >> MODES.index(mode) for mode in modes)
    terminology = int32(0) + code(SUITE) + code(SUITE) + int16(TERMINOLOGY_ID) + terminated(f"{title} 2")
    properties = {
        "kind": code("8BFM"),
        "name": padded(counted(title + ("..." if has_dialog else "")), at_least=1),
        "catg": padded(counted(MAKER), at_least=1),
        "vers": int32(4 << 16),
        "wx86": padded(terminated("ENTRYPOINT")),
        "mode": padded(mode_bits.to_bytes(2, "big")),
        "hstm": padded(terminology, at_least=4),
        "flly": padded(b"\x80"),
        "enbl": padded(terminated(enable)),
        "ms32": int32(LARGEST_SIDE, LARGEST_SIDE),
        "fici": b"".join(padded(bytes(case)) for case in FILTER_CASES),
    }
    entries = (code("8BIM") + code(key) + int32(0, len(data)) + data for key, data in properties.items())
    return int16(1) + int32(0, len(properties)) + b"".join(entries)


def scripting_terms(title):
    def typed(type_code, flags=0):
        return code(type_code) + counted("") + int16(flags)

    header = int16(1) + bytes([1, 0]) + int16(0, 0, 1)
    suite = counted(MAKER) + counted(DESCRIPTION) + code(SUITE) + int16(1, 1, 1)
    event = counted(title) + counted(DESCRIPTION) + code(SUITE) + code(SUITE)
    reply, direct_parameter = typed("null"), typed("#ImR", 0xB000)
    controls = b"".join(counted(f"ctl{i:03}") + code(f"{i:04}") + typed("long") for i in range(CONTROL_COUNT))
    return header + suite + event + reply + direct_parameter + int16(CONTROL_COUNT) + controls + int16(0, 0, 0)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("name")
    parser.add_argument("build", choices=["FULL", "LEAN"])
    parser.add_argument("folder", type=Path)
    parser.add_argument("--modes", nargs="+", choices=MODES, required=True)
    parser.add_argument("--enable", required=True)
    module = parser.parse_args()

    title = f"{FAMILY}: {module.name}"
    pipl = property_list(title, module.build == "FULL", module.modes, module.enable)
    (module.folder / "pipl.bin").write_bytes(pipl)
    (module.folder / "aete.bin").write_bytes(scripting_terms(title))


if __name__ == "__main__":
    main()
