#!/usr/bin/env python3
"""The layer check on small repositories made for each case: what it lets through and what it
reports, with the file and the line."""

import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_layers  # noqa: E402

TABLE = """\
# a comment
base:
mid: base
mid/inner: base
top: mid mid/inner base   # trailing comment
top/Word: base
top/Machine = base
server: base top/Word
tools: base
"""

# Files every case starts from; each case adds or replaces some.
TREE = {
    "src/base/Base.h": "#pragma once\n",
    "src/mid/Mid.h": '#pragma once\n#include "base/Base.h"\n',
    "src/mid/inner/Inner.h": '#pragma once\n#include "base/Base.h"\n',
    "src/top/Top.cpp": '#include "mid/Mid.h"\n#include "mid/inner/Inner.h"\n#include "Local.h"\n',
    "src/top/Local.h": "#pragma once\n",
    "src/top/Word.h": '#pragma once\n#include "base/Base.h"\n',
    "src/top/Machine.h": '#pragma once\n#include "base/Base.h"\n',
    "server/Main.cpp": '#include "server/Own.h"\n#include "top/Word.h"\n#include <vector>\n',
    "server/Own.h": "#pragma once\n",
    "tools/pack/Pack.cpp": '#include "pack/Pack.h"\n',
    "tools/pack/Pack.h": '#pragma once\n#include "base/Base.h"\n',
}

CASES = [
    # (name, files added or replaced, expected faults as (path, line, words in the message))
    ("what the table allows passes", {}, []),
    ("a lower layer including a higher one",
     {"src/base/Bad.h": '#pragma once\n\n#include "mid/Mid.h"\n'},
     [("src/base/Bad.h", 3, "base may not include mid")]),
    ("a subfolder is a layer of its own",
     {"src/mid/UsesInner.h": '#pragma once\n#include "mid/inner/Inner.h"\n'},
     [("src/mid/UsesInner.h", 2, "mid may not include mid/inner")]),
    ("a file stem is a layer of its own",
     {"server/Bad.cpp": '#include "top/Top.cpp"\n#include "top/Word.h"\n'},
     [("server/Bad.cpp", 1, "server may not include top")]),
    ("a file counted as another folder may be included as that folder",
     {"src/mid/UsesMachine.h": '#include "top/Machine.h"\n'}, []),
    ("a file counted as another folder includes as that folder",
     {"src/top/Machine.h": '#pragma once\n#include "mid/Mid.h"\n'},
     [("src/top/Machine.h", 2, "base may not include mid")]),
    ("an include that names no file",
     {"src/top/Missing.cpp": '// a line\n#include "nowhere/Gone.h"\n'},
     [("src/top/Missing.cpp", 2, "names no file")]),
    ("a file that no line holds",
     {"src/elsewhere/Lost.h": "#pragma once\n"},
     [("src/elsewhere/Lost.h", 1, "no line of the layer table")]),
    ("spacing inside the directive does not hide an include",
     {"src/base/Spaced.h": '  #  include   "mid/Mid.h"\n'},
     [("src/base/Spaced.h", 1, "base may not include mid")]),
]


def make_repo(root, files):
    for rel, text in files.items():
        path = os.path.join(root, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as out:
            out.write(text)


class CheckLayers(unittest.TestCase):
    def run_case(self, added, table=TABLE):
        with tempfile.TemporaryDirectory() as root:
            make_repo(root, {**TREE, **added, "src/layers.txt": table})
            return check_layers.check(root, os.path.join(root, "src", "layers.txt"))

    def test_reports_each_include_outside_the_table_with_file_and_line(self):
        for name, added, expected in CASES:
            with self.subTest(name):
                faults = self.run_case(added)
                self.assertEqual(len(faults), len(expected), faults)
                for fault, (path, line, words) in zip(sorted(faults), sorted(expected)):
                    self.assertTrue(fault.startswith(f"{path}:{line}: "), fault)
                    self.assertIn(words, fault)

    def test_refuses_a_table_that_names_an_unknown_folder(self):
        for name, table in [
            ("an allowed folder without a line", "base:\nmid: base nowhere\n"),
            ("an alias to a folder without a line", "base:\nmid/X = nowhere\n"),
            ("a folder listed twice", "base:\nbase:\n"),
            ("a line without a colon", "base\n"),
        ]:
            with self.subTest(name):
                with self.assertRaises(check_layers.TableError):
                    self.run_case({}, table=table)

    def test_exit_status_says_whether_anything_is_outside(self):
        with tempfile.TemporaryDirectory() as root:
            make_repo(root, {**TREE, "src/layers.txt": TABLE})
            self.assertEqual(check_layers.main(["check_layers.py", root]), 0)
            make_repo(root, {"src/base/Bad.h": '#include "mid/Mid.h"\n'})
            self.assertEqual(check_layers.main(["check_layers.py", root]), 1)
            make_repo(root, {"src/layers.txt": "base:\nmid: nowhere\n"})
            self.assertEqual(check_layers.main(["check_layers.py", root]), 2)


if __name__ == "__main__":
    unittest.main()
