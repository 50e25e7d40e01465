#!/usr/bin/env python3
"""Which symbol names the server's symbol check counts as client code."""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_server_symbols  # noqa: E402

WORD_FILTER = {
    "arpg::framework::IllegalWordsDetection::Init()",
    "arpg::framework::(anonymous namespace)::IsTrimSpace(char16_t)",
}

CASES = [
    # (symbol, counted as client code)
    ("arpg::framework::IllegalWordsDetection::Init()", False),
    ("arpg::framework::(anonymous namespace)::IsTrimSpace(char16_t)", False),
    ("arpg::framework::UIMessage::Instance()", True),
    ("arpg::framework::(anonymous namespace)::Other()", True),
    ("arpg::screens::UIMain::CheckPvp()", True),
    ("guard variable for arpg::ui::Stage::Root()::root", True),
    ("std::vector<arpg::engine::GameObject*, std::allocator<arpg::engine::GameObject*> >::~vector()", True),
    ("arpg::net::CommonNetwork::Send()", True),
    ("arpg::transport::QvBuffer::Write(int)", False),
    ("arpg::model::GamePlayer::increaseExp(long)", False),
    ("arpg::runtime::LogInfo()", False),
    ("arpg::networking::Thing()", False),
]


class ServerSymbols(unittest.TestCase):
    def test_counts_client_code_and_lets_the_word_filter_through(self):
        for name, client in CASES:
            with self.subTest(name):
                faults = check_server_symbols.faults_of({name}, WORD_FILTER)
                self.assertEqual(faults, [name] if client else [])


if __name__ == "__main__":
    unittest.main()
