"""Just enough PNG reading and writing for the resource tools (8-bit, no
interlace): the renderer always writes 8-bit RGBA, one resource needs RGB."""

import struct
import zlib

SIGNATURE = b"\x89PNG\r\n\x1a\n"
CHANNELS = {2: 3, 6: 4, 0: 1, 4: 2}


def chunks(data):
    if data[:8] != SIGNATURE:
        raise ValueError("not a PNG file")
    pos = 8
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        yield kind, data[pos + 8:pos + 8 + length]
        pos += 12 + length


def header(data):
    """(width, height, bit depth, colour type, interlace) from IHDR."""
    for kind, body in chunks(data):
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            return width, height, depth, colour, interlace
    raise ValueError("no IHDR")


def read(data):
    """Returns (width, height, channels, rows) with rows as bytearrays."""
    width, height, depth, colour, interlace = header(data)
    if depth != 8 or interlace != 0 or colour not in CHANNELS:
        raise ValueError("unsupported PNG layout")
    n = CHANNELS[colour]
    raw = zlib.decompress(b"".join(body for kind, body in chunks(data) if kind == b"IDAT"))
    stride = width * n
    rows = []
    prev = bytearray(stride)
    pos = 0
    for _ in range(height):
        kind = raw[pos]
        line = bytearray(raw[pos + 1:pos + 1 + stride])
        pos += 1 + stride
        if kind == 1:
            for i in range(n, stride):
                line[i] = (line[i] + line[i - n]) & 255
        elif kind == 2:
            for i in range(stride):
                line[i] = (line[i] + prev[i]) & 255
        elif kind == 3:
            for i in range(stride):
                left = line[i - n] if i >= n else 0
                line[i] = (line[i] + ((left + prev[i]) >> 1)) & 255
        elif kind == 4:
            for i in range(stride):
                a = line[i - n] if i >= n else 0
                b = prev[i]
                c = prev[i - n] if i >= n else 0
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                pred = a if pa <= pb and pa <= pc else (b if pb <= pc else c)
                line[i] = (line[i] + pred) & 255
        rows.append(line)
        prev = line
    return width, height, n, rows


def write(width, height, channels, rows):
    colour = {3: 2, 4: 6}[channels]
    out = bytearray()
    prev = bytearray(width * channels)
    for line in rows:
        # Sub or Up, whichever leaves the smaller sum: good enough for small images.
        sub = bytearray(line[i] - (line[i - channels] if i >= channels else 0) & 255 for i in range(len(line)))
        up = bytearray((line[i] - prev[i]) & 255 for i in range(len(line)))
        score = lambda b: sum(v if v < 128 else 256 - v for v in b)
        if score(sub) <= score(up):
            out += b"\x01" + sub
        else:
            out += b"\x02" + up
        prev = line

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xffffffff)

    return (SIGNATURE
            + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, colour, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(bytes(out), 9))
            + chunk(b"IEND", b""))


def drop_alpha(rows):
    """RGBA rows to RGB rows, laid over black where not opaque."""
    out = []
    for line in rows:
        rgb = bytearray()
        for i in range(0, len(line), 4):
            a = line[i + 3]
            rgb += bytes(((line[i] * a + 127) // 255, (line[i + 1] * a + 127) // 255,
                          (line[i + 2] * a + 127) // 255))
        out.append(rgb)
    return out


def add_alpha(rows):
    """RGB rows to opaque RGBA rows."""
    out = []
    for line in rows:
        rgba = bytearray(len(line) // 3 * 4)
        rgba[0::4] = line[0::3]
        rgba[1::4] = line[1::3]
        rgba[2::4] = line[2::3]
        rgba[3::4] = b"\xff" * (len(line) // 3)
        out.append(rgba)
    return out
