#!/usr/bin/env python3
"""Compares two PNG pictures pixel by pixel, with nothing beyond Python's standard library.

Usage: web_compare.py A.png B.png [--tolerance T] [--min-match FRACTION] [--max-mean M]
                      [--diff OUT.ppm]

A pixel matches when none of its red, green and blue values differs by more than T (default 40).
Passes (exit 0) when at least FRACTION of the pixels match (default 0.98) and the mean difference
of a channel is at most M (default 3); prints the figures either way. The browser's GPU filters
and blends the edges of pictures a little differently from the software renderer, so the same
frame differs along edges only (about 1% of the title screen's pixels, mean difference 1).
"""
import argparse
import struct
import sys
import zlib


def read_png(path):
    """Width, height and rows of (r, g, b) bytes of an 8-bit, non-interlaced PNG."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path}: not a PNG")
    pos, idat, header = 8, [], None
    while pos < len(data):
        (length,) = struct.unpack(">I", data[pos:pos + 4])
        kind = data[pos + 4:pos + 8]
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat.append(body)
        elif kind == b"IEND":
            break
    width, height, depth, colour, _, _, interlace = header
    channels = {0: 1, 2: 3, 4: 2, 6: 4}.get(colour)
    if depth != 8 or channels is None or interlace:
        raise ValueError(f"{path}: only 8-bit non-interlaced grey/RGB/RGBA PNGs are read")
    raw = zlib.decompress(b"".join(idat))
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            corner = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                pred = left if pa <= pb and pa <= pc else up if pb <= pc else corner
                line[i] = (line[i] + pred) & 255
        previous = line
        if channels >= 3:
            rgb = bytes(b for x in range(width) for b in line[x * channels:x * channels + 3])
        else:
            rgb = bytes(line[x * channels] for x in range(width) for _ in range(3))
        rows.append(rgb)
    return width, height, rows


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("a")
    parser.add_argument("b")
    parser.add_argument("--tolerance", type=int, default=40)
    parser.add_argument("--min-match", type=float, default=0.98)
    parser.add_argument("--max-mean", type=float, default=3.0)
    parser.add_argument("--diff", help="write a PPM showing the pixels that do not match")
    args = parser.parse_args()
    wa, ha, rows_a = read_png(args.a)
    wb, hb, rows_b = read_png(args.b)
    if (wa, ha) != (wb, hb):
        print(f"different sizes: {wa}x{ha} and {wb}x{hb}")
        return 1
    total = wa * ha
    bad, abs_sum, worst = 0, 0, 0
    diff = bytearray()
    for ra, rb in zip(rows_a, rows_b):
        for x in range(wa):
            d = max(abs(ra[3 * x + c] - rb[3 * x + c]) for c in range(3))
            abs_sum += sum(abs(ra[3 * x + c] - rb[3 * x + c]) for c in range(3))
            worst = max(worst, d)
            if d > args.tolerance:
                bad += 1
                diff += b"\xff\x00\x00"
            else:
                diff += bytes(v // 3 for v in ra[3 * x:3 * x + 3])
    match = 1 - bad / total
    mean = abs_sum / (3 * total)
    print(f"{wa}x{ha}: {100 * match:.3f}% of pixels within {args.tolerance}, "
          f"mean channel difference {mean:.2f}, worst {worst}")
    if args.diff:
        with open(args.diff, "wb") as f:
            f.write(f"P6 {wa} {ha} 255\n".encode() + bytes(diff))
    return 0 if match >= args.min_match and mean <= args.max_mean else 1


if __name__ == "__main__":
    sys.exit(main())
