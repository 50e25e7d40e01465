#!/usr/bin/env python3
"""Fails, naming the file and the line, on any #include "..." under src/, server/ and tools/
that the layer table (src/layers.txt) does not allow.

    check_layers.py <repository root> [<layer table>]

Each file belongs to the longest entry of the table that holds it (a folder below src/, or
server or tools, or a file stem such as framework/IllegalWordsDetection). An include is
resolved as the build resolves it: beside the file, then below src/, the repository root and
tools/. An include that names no file of the repository, and a file that no entry holds,
fail too: the table must say where everything stands.
"""

import os
import re
import sys

SCANNED = ("src", "server", "tools")
SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc", ".inl")
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


class TableError(Exception):
    pass


def read_table(path):
    """Returns (allowed: key -> set of keys, aliases: key -> key)."""
    allowed, aliases = {}, {}
    with open(path, encoding="utf-8") as table:
        for number, raw in enumerate(table, 1):
            line = raw.split("#", 1)[0].strip()
            if not line:
                continue
            if "=" in line:
                key, _, target = (part.strip() for part in line.partition("="))
                if not key or len(target.split()) != 1:
                    raise TableError(f"{path}:{number}: expected '<file stem> = <folder>'")
                aliases[key] = target
                continue
            key, colon, rest = line.partition(":")
            key = key.strip()
            if not colon or not key or " " in key:
                raise TableError(f"{path}:{number}: expected '<folder>: <folder> ...'")
            if key in allowed:
                raise TableError(f"{path}:{number}: {key} is listed twice")
            allowed[key] = set(rest.split())
    for key, target in aliases.items():
        if target not in allowed:
            raise TableError(f"{path}: {key} counts as {target}, which has no line")
    for key, targets in allowed.items():
        unknown = sorted(t for t in targets if t not in allowed)
        if unknown:
            raise TableError(f"{path}: {key} may include {', '.join(unknown)}, which has no line")
    return allowed, aliases


def layer_of(rel_path, keys, aliases):
    """The key that holds a path (relative to the root), or None."""
    parts = rel_path.split("/")
    inner = "/".join(parts[1:]) if parts[0] == "src" else rel_path
    best = None
    for key in keys:
        if inner == key or inner.startswith(key + "/") or inner.startswith(key + "."):
            if best is None or len(key) > len(best):
                best = key
    if best is None:
        return None
    return aliases.get(best, best)


def resolve(root, including_dir, name):
    for base in (including_dir, os.path.join(root, "src"), root, os.path.join(root, "tools")):
        candidate = os.path.normpath(os.path.join(base, name))
        if os.path.isfile(candidate):
            return os.path.relpath(candidate, root).replace(os.sep, "/")
    return None


def check(root, table_path):
    allowed, aliases = read_table(table_path)
    keys = list(allowed) + list(aliases)
    faults = []
    for top in SCANNED:
        for folder, dirs, files in os.walk(os.path.join(root, top)):
            dirs.sort()
            for name in sorted(files):
                if not name.endswith(SOURCE_SUFFIXES):
                    continue
                path = os.path.join(folder, name)
                rel = os.path.relpath(path, root).replace(os.sep, "/")
                own = layer_of(rel, keys, aliases)
                if own is None:
                    faults.append(f"{rel}:1: no line of the layer table holds this file")
                    continue
                with open(path, encoding="utf-8", errors="replace") as source:
                    for number, line in enumerate(source, 1):
                        match = INCLUDE.match(line)
                        if not match:
                            continue
                        included = match.group(1)
                        target_path = resolve(root, folder, included)
                        if target_path is None:
                            faults.append(f'{rel}:{number}: includes "{included}", which names no file here')
                            continue
                        target = layer_of(target_path, keys, aliases)
                        if target is None:
                            faults.append(f'{rel}:{number}: includes "{included}", which no line holds')
                        elif target != own and target not in allowed[own]:
                            faults.append(f'{rel}:{number}: includes "{included}": {own} may not include {target}')
    return faults


def main(argv):
    if len(argv) not in (2, 3):
        print(__doc__.strip(), file=sys.stderr)
        return 2
    root = argv[1]
    table = argv[2] if len(argv) == 3 else os.path.join(root, "src", "layers.txt")
    try:
        faults = check(root, table)
    except (OSError, TableError) as error:
        print(f"layers: {error}", file=sys.stderr)
        return 2
    for fault in faults:
        print(fault)
    if faults:
        print(f"layers: {len(faults)} include(s) outside {table}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
