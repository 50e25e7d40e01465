#pragma once
// The gift codes this server accepts, read once at start from its configuration (a small
// tab-separated file beside the tables) and only read after. Which player used which code
// is kept in the database by the gift-code handler. Read from any thread once loaded.

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace arpg::server {

struct GiftCode {
    std::string code;
    std::string award;       // an award list in its text form, as the reply shows it
    int32_t adFreeDays = 0;  // days added to the advert-free period
};

class GiftCodes {
public:
    // Longest code, in UTF-16 units: the client cuts what the player typed at the same.
    static constexpr std::size_t kMaxCodeUnits = 12;
    static constexpr int32_t kMaxAdFreeDays = 3650;

    GiftCodes() = default;
    explicit GiftCodes(std::vector<GiftCode> codes);

    // The file: a header line "code<TAB>award<TAB>adFreeDays", then one code a line; blank
    // lines and lines starting with "#" are skipped. A code is 1 to kMaxCodeUnits units of
    // valid UTF-8 without blanks or control characters, and appears once; the award list
    // must read and hold an entry; the days are 0 to kMaxAdFreeDays. Throws
    // runtime::LoadError naming the file and the line of the first fault.
    [[nodiscard]] static GiftCodes Load(const std::filesystem::path& path);

    // The code the player typed, or null. Every configured code is compared in constant
    // time, whether or not an earlier one matched, so the time taken tells nothing of
    // how close a guess came.
    [[nodiscard]] const GiftCode* Find(std::string_view typed) const;
    [[nodiscard]] std::size_t Size() const { return codes_.size(); }

private:
    using Digest = std::array<unsigned char, 32>;
    [[nodiscard]] static Digest DigestOf(std::string_view text);

    std::vector<GiftCode> codes_;
    std::vector<Digest> digests_;  // by index into codes_
};

}  // namespace arpg::server
