#pragma once
// Text rules of the senders: the cleaner for free text typed by the player, and the
// app-version number of the enter-game request. Pure functions; any thread.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace arpg::net {

// Cuts the text to its first `length` UTF-16 units, then turns into "?" each of the
// words "exec ", "insert ", "select ", "delete ", "update ", "count ", "chr ", "mid ",
// "master ", "truncate ", "char ", "declare ", "int " (case-sensitive), every
// backslash, quote, line feed, tab, "&", "%", "{", "}", "(", ")", and finally every
// UTF-16 unit that is neither in U+4E00..U+9FA5 nor a letter or digit.
[[nodiscard]] std::string CleanPlayerText(std::string_view text, int32_t length);

// The version text with every "." removed, read as a decimal i32 ("1.2.3" → 123).
// Null when what is left is empty, holds anything but digits, or overflows.
[[nodiscard]] std::optional<int32_t> ParseAppVersion(std::string_view versionText);

}  // namespace arpg::net
