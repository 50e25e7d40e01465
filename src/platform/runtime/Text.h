#pragma once
// UTF-8 and UTF-16 text helpers. The program keeps text as UTF-8 in std::string;
// where a rule counts, cuts or pads characters it counts UTF-16 code units.

#include <cstddef>
#include <string>
#include <string_view>

namespace arpg::runtime {

// Decodes UTF-8, replacing every malformed sequence with U+FFFD.
[[nodiscard]] std::u16string Utf8ToUtf16(std::string_view text);
// Encodes UTF-16; an unpaired surrogate becomes U+FFFD.
[[nodiscard]] std::string Utf16ToUtf8(std::u16string_view text);
// The text with malformed UTF-8 sequences replaced by U+FFFD.
[[nodiscard]] std::string SanitizeUtf8(std::string_view text);
// Number of UTF-16 code units the text has once decoded.
[[nodiscard]] std::size_t Utf16Length(std::string_view text);
// The first `units` UTF-16 code units of the text (never splits a surrogate pair).
[[nodiscard]] std::string Utf16Prefix(std::string_view text, std::size_t units);

}  // namespace arpg::runtime
