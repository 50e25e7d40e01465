#!/usr/bin/env python3
"""Fails when the server's binary holds client code: any symbol of the engine, the UI,
tweening, the SDK stand-ins, the screens, the battle, the kit, the client's networking or
the app, or of the framework other than the word filter (whose own symbols, read from its
library, are the only framework ones allowed).

    check_server_symbols.py <arpg-server binary> <word filter library> [<nm>]
"""

import re
import subprocess
import sys

CLIENT_ONLY = ("engine", "ui", "tween", "sdk", "screens", "battle", "kit", "net", "app")
CLIENT_NAMESPACE = re.compile(r"\barpg::(" + "|".join(CLIENT_ONLY) + r")::")
FRAMEWORK = re.compile(r"\barpg::framework::")


def symbol_names(nm, path):
    """Demangled names of the symbols a binary or archive defines."""
    out = subprocess.run([nm, "-C", "--defined-only", path], check=True, capture_output=True, text=True).stdout
    names = set()
    for line in out.splitlines():
        # "<address> <type> <name>"; archive member headers and blank lines have fewer fields.
        fields = line.split(maxsplit=2)
        if len(fields) == 3:
            names.add(fields[2])
    return names


def faults_of(server_names, word_filter_names):
    faults = []
    for name in sorted(server_names):
        if CLIENT_NAMESPACE.search(name):
            faults.append(name)
        elif FRAMEWORK.search(name) and name not in word_filter_names:
            faults.append(name)
    return faults


def main(argv):
    if len(argv) not in (3, 4):
        print(__doc__.strip(), file=sys.stderr)
        return 2
    nm = argv[3] if len(argv) == 4 and argv[3] else "nm"
    try:
        server = symbol_names(nm, argv[1])
        word_filter = symbol_names(nm, argv[2])
    except (OSError, subprocess.CalledProcessError) as error:
        print(f"symbols: cannot read the symbols: {error}", file=sys.stderr)
        return 2
    if not any(FRAMEWORK.search(name) for name in word_filter):
        print(f"symbols: {argv[2]} defines no word filter symbol", file=sys.stderr)
        return 2
    faults = faults_of(server, word_filter)
    for name in faults[:50]:
        print(name)
    if faults:
        print(f"symbols: {argv[1]} holds {len(faults)} symbol(s) of client code", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
