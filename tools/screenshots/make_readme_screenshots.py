#!/usr/bin/env python3
"""The README's pictures, taken by the game itself under a virtual display: the mission
map, the view through the scope and the arsenal. Each is written by `longshot
--screenshot`, then halved and stored compressed, so the committed files stay small.

    python3 tools/screenshots/make_readme_screenshots.py [build/app/longshot] [docs/screenshots]
"""
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import zlib

SHOTS = [
    ("map", ["--ui-state", "1"]),
    ("scope", ["--ui-state", "2", "--zoom"]),
    ("arsenal", ["--ui-state", "21"]),
]


def read_png(path):
    """RGB or RGBA rows of a PNG whose rows all use filter 0 (what the game writes)."""
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        sys.exit(path + ": not a PNG")
    pos, idat, width, height, channels = 8, b"", 0, 0, 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            channels = {2: 3, 6: 4}[colour]
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    stride = width * channels + 1
    rows = []
    for y in range(height):
        row = raw[y * stride:(y + 1) * stride]
        if row[0] != 0:
            sys.exit(path + ": a row with a filter this tool does not undo")
        rows.append(row[1:])
    return width, height, channels, rows


def halve(width, height, channels, rows):
    out = []
    for y in range(0, height - 1, 2):
        a, b = rows[y], rows[y + 1]
        row = bytearray()
        for x in range(0, width - 1, 2):
            for c in range(3):
                i, j = x * channels + c, (x + 1) * channels + c
                row.append((a[i] + a[j] + b[i] + b[j] + 2) // 4)
        out.append(bytes(row))
    return width // 2, height // 2, out


def write_png(path, width, height, rows):
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)
    raw = b"".join(b"\x00" + r for r in rows)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(raw, 9)))
        f.write(chunk(b"IEND", b""))


def main():
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    binary = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "build", "app", "longshot")
    out_dir = sys.argv[2] if len(sys.argv) > 2 else os.path.join(root, "docs", "screenshots")
    if not shutil.which("xvfb-run"):
        sys.exit("xvfb-run is needed (scripts/deps.sh installs it)")
    os.makedirs(out_dir, exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        for name, args in SHOTS:
            shot = os.path.join(tmp, name + ".png")
            cmd = ["xvfb-run", "-a", "-s", "-screen 0 1280x720x24", binary, *args, "--screenshot", shot,
                   "--screenshot-frame", "90", "--data-dir", os.path.join(tmp, name)]
            subprocess.run(cmd, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            w, h, rows = halve(*read_png(shot))
            target = os.path.join(out_dir, name + ".png")
            write_png(target, w, h, rows)
            print("%s: %dx%d, %d bytes" % (target, w, h, os.path.getsize(target)))


if __name__ == "__main__":
    main()
