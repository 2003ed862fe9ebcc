#!/usr/bin/env python3
"""Writes a monolithic XISF 1.0 file from a description in JSON, for the reader's tests.

Written from the format's description (signature, header length, XML header, attached
blocks; codecs zlib, lz4, lz4hc, zstd with optional byte shuffling; sub-blocks; checksums),
independently of the program's reader.

Usage: write_xisf.py SPEC.json OUT.xisf
SPEC: {"width", "height", "sampleFormat", "samples": path of the samples, little-endian,
       "codec": "" | "zlib" | "lz4" | "lz4hc" | "zstd" (+ "+sh"), "subblocks": n (optional),
       "bigEndian": bool, "checksum": "" | "sha1" | "sha-256" ..., "colorSpace", "channels",
       "keywords": [[name, value, comment]], "properties": [[id, type, value]],
       "imageAttributes": {extra attributes}}
"""
import hashlib
import json
import struct
import sys
import zlib
from xml.sax.saxutils import quoteattr

import lz4.block
import zstandard

ITEM_SIZE = {"UInt8": 1, "UInt16": 2, "UInt32": 4, "UInt64": 8, "Float32": 4, "Float64": 8}
BLOCK = 4096  # the header is padded with zeros to this boundary


def shuffle(data, n):
    items = len(data) // n
    whole = items * n
    return b"".join(data[k:whole:n] for k in range(n)) + data[whole:]


def compress(codec, data):
    if codec == "zlib":
        return zlib.compress(data)
    if codec == "lz4":
        return lz4.block.compress(data, store_size=False)
    if codec == "lz4hc":
        return lz4.block.compress(data, mode="high_compression", store_size=False)
    if codec == "zstd":
        return zstandard.ZstdCompressor().compress(data)
    raise ValueError(codec)


def main(description_path, out_path):
    image = json.load(open(description_path))
    fmt = image["sampleFormat"]
    n = ITEM_SIZE.get(fmt, 4)
    data = open(image["samples"], "rb").read()
    if image.get("bigEndian"):
        data = b"".join(data[i:i + n][::-1] for i in range(0, len(data), n))

    attributes = {
        "geometry": "%d:%d:%d" % (image["width"], image["height"], image.get("channels", 1)),
        "sampleFormat": fmt,
        "colorSpace": image.get("colorSpace", "Gray"),
    }
    if fmt.startswith("Float"):
        attributes["bounds"] = "0:1"
    if image.get("bigEndian"):
        attributes["byteOrder"] = "big"

    codec = image.get("codec", "")
    stored = data
    if codec:
        base, shuffled = codec.replace("+sh", ""), codec.endswith("+sh")
        plain = shuffle(data, n) if shuffled else data
        parts = max(1, image.get("subblocks", 1))
        size = -(-len(plain) // parts)
        chunks = [plain[i:i + size] for i in range(0, len(plain), size)] or [b""]
        packed = [compress(base, c) for c in chunks]
        stored = b"".join(packed)
        attributes["compression"] = "%s:%d" % (codec, len(data)) + (":%d" % n if shuffled else "")
        if len(chunks) > 1:
            attributes["subblocks"] = ":".join("%d,%d" % (len(p), len(c)) for p, c in zip(packed, chunks))
    if image.get("checksum"):
        name = {"sha-1": "sha1", "sha-256": "sha256", "sha-512": "sha512", "sha3-256": "sha3_256",
                "sha3-512": "sha3_512"}.get(image["checksum"], image["checksum"])
        attributes["checksum"] = "%s:%s" % (image["checksum"], hashlib.new(name, stored).hexdigest())
    attributes.update(image.get("imageAttributes", {}))

    children = "".join(
        "<FITSKeyword name=%s value=%s comment=%s/>" % (quoteattr(k), quoteattr(v), quoteattr(c))
        for k, v, c in image.get("keywords", []))
    children += "".join(
        "<Property id=%s type=%s value=%s/>" % (quoteattr(i), quoteattr(t), quoteattr(v))
        for i, t, v in image.get("properties", []))

    def header(offset):
        attrs = dict(attributes)
        attrs["location"] = "attachment:%d:%d" % (offset, len(stored))
        attrs.update({k: v for k, v in image.get("imageAttributes", {}).items() if k == "location"})
        text = "".join(" %s=%s" % (k, quoteattr(v)) for k, v in attrs.items())
        return ('<?xml version="1.0" encoding="UTF-8"?>\n'
                '<xisf version="1.0" xmlns="http://www.pixinsight.com/xisf">'
                '<Image%s>%s</Image>'
                '<Metadata><Property id="XISF:CreatorApplication" type="String">tests</Property></Metadata>'
                '</xisf>' % (text, children)).encode("utf-8")

    # The block follows the header padded to a boundary; its offset is written into the header.
    offset = 0
    while True:
        xml = header(offset)
        padded = -(-(16 + len(xml)) // BLOCK) * BLOCK
        if padded == offset:
            break
        offset = padded
    xml += b"\0" * (offset - 16 - len(xml))
    with open(out_path, "wb") as out:
        out.write(b"XISF0100" + struct.pack("<II", len(xml), 0) + xml + stored)


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
