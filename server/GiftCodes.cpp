/*
 * Reads gift codes from a tab-separated file and looks up what a player typed among them. Load
 * checks each line and stops at the first fault, so a list is taken whole or not at all. The
 * constructor hashes every code, and Find hashes the typed text the same way and compares digests,
 * using the position of a match to pick the code.
 */
#include "server/GiftCodes.h"

#include <sodium.h>

#include <charconv>
#include <fstream>
#include <set>
#include <stdexcept>

#include "model/AwardItems.h"
#include "platform/runtime/LoadError.h"
#include "platform/runtime/Text.h"
#include "server/Sodium.h"

namespace arpg::server {
namespace {

constexpr std::string_view kHeader = "code\taward\tadFreeDays";

// Keeps empty fields: "a<TAB><TAB>5" gives three, the middle one empty, and a line without tabs
// gives one. The views point into `line`, so they last only as long as its text is unchanged.
std::vector<std::string_view> SplitTabs(std::string_view line) {
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    for (;;) {
        const std::size_t tab = line.find('\t', start);
        fields.push_back(
            line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
        if (tab == std::string_view::npos) return fields;
        start = tab + 1;
    }
}

// Why the text may not be a code, or null.
const char* CodeFault(std::string_view code) {
    if (code.empty()) return "an empty code";
    if (runtime::SanitizeUtf8(code) != code) return "a code that is not UTF-8";
    if (runtime::Utf16Length(code) > GiftCodes::kMaxCodeUnits) return "a code longer than 12 units";
    // Read as unsigned, the bytes of multi-byte characters are 0x80 or more and pass; as negative
    // chars they would fall under the 0x20 test.
    for (const unsigned char c : code) {
        if (c <= 0x20 || c == 0x7F) return "a code with a blank or a control character";
    }
    return nullptr;
}

}  // namespace

// Digest i must belong to code i, since Find turns a digest's index into a code.
GiftCodes::GiftCodes(std::vector<GiftCode> codes) : codes_(std::move(codes)) {
    digests_.reserve(codes_.size());
    for (const GiftCode& code : codes_)
        digests_.push_back(DigestOf(code.code));
}

GiftCodes GiftCodes::Load(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) throw runtime::LoadError(path.string() + ": cannot be opened");
    std::vector<GiftCode> codes;
    std::set<std::string, std::less<>> seen;
    std::string line;
    int32_t number = 0;
    bool headerRead = false;
    while (std::getline(file, line)) {
        // Skipped lines count too, so the number in an error matches the line in the file.
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const auto fail = [&](const std::string& what) {
            throw runtime::LoadError(path.string() + ":" + std::to_string(number) + ": " + what);
        };
        // This also applies above the header, and it means a code starting with "#" can never be
        // configured.
        if (line.empty() || line.front() == '#') continue;
        if (!headerRead) {
            if (line != kHeader) fail("the header is not \"code<TAB>award<TAB>adFreeDays\"");
            headerRead = true;
            continue;
        }
        const std::vector<std::string_view> fields = SplitTabs(line);
        if (fields.size() != 3) fail("expected 3 fields, found " + std::to_string(fields.size()));
        GiftCode code{std::string(fields[0]), std::string(fields[1]), 0};
        if (const char* fault = CodeFault(code.code)) fail(fault);
        if (!seen.insert(code.code).second) fail("the code \"" + code.code + "\" appears twice");
        try {
            if (!model::AwardItems::valueOf(code.award)) fail("the award list is empty");
        } catch (const runtime::LoadError& e) {
            fail(std::string("the award list does not read: ") + e.what());
        }
        const std::string_view days = fields[2];
        // from_chars stops at the first character it cannot use: "30x" yields 30 with `end` at the
        // x, hence the test that the whole field was read. An empty field or an overflow sets
        // `error`.
        const auto [end, error] = std::from_chars(days.data(), days.data() + days.size(), code.adFreeDays);
        if (error != std::errc{} || end != days.data() + days.size() || code.adFreeDays < 0 ||
            code.adFreeDays > kMaxAdFreeDays) {
            fail("the advert-free days are not a whole number from 0 to 3650: \"" + std::string(days) + "\"");
        }
        codes.push_back(std::move(code));
    }
    // A file with only blank lines and comments fails here; one with just the header gives a
    // valid, empty list.
    if (!headerRead) throw runtime::LoadError(path.string() + ": no header line");
    return GiftCodes(std::move(codes));
}

// Digests have one fixed size, so typed text of any length can be compared. If a list built
// without Load repeats a code, the last one wins.
const GiftCode* GiftCodes::Find(std::string_view typed) const {
    const Digest digest = DigestOf(typed);
    const GiftCode* found = nullptr;
    for (std::size_t i = 0; i < digests_.size(); ++i) {
        const bool same = sodium_memcmp(digests_[i].data(), digest.data(), digest.size()) == 0;
        if (same) found = &codes_[i];
    }
    return found;
}

GiftCodes::Digest GiftCodes::DigestOf(std::string_view text) {
    EnsureSodium();
    Digest digest{};
    crypto_generichash(digest.data(), digest.size(), reinterpret_cast<const unsigned char*>(text.data()),
                       text.size(), nullptr, 0);
    return digest;
}

}  // namespace arpg::server
