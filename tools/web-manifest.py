#!/usr/bin/python3
"""Writes SITE/files.json: the size and SHA-256 of each file the page downloads (index.js,
index.wasm, index.data), so the page can tell a whole download from a cut or damaged one, and
the gzipped size of each for the download figure."""
import gzip
import hashlib
import json
import pathlib
import sys

site = pathlib.Path(sys.argv[1])
files = {}
for name in ("index.js", "index.wasm", "index.data"):
    data = (site / name).read_bytes()
    files[name] = {
        "size": len(data),
        "sha256": hashlib.sha256(data).hexdigest(),
        "gzip": len(gzip.compress(data, 9)),
    }
(site / "files.json").write_text(json.dumps(files, indent=2) + "\n")
