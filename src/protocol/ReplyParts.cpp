/*
 * Writes and reads the small field groups that several messages share, in matching pairs. Each
 * writer puts values straight into a QvBuffer and its reader takes them back through MessageReader
 * in the same order, so a change to one side must be made to the other. The lists carry an i32
 * count first, and malformed input leaves the readers as a MalformedMessage.
 */
#include "protocol/ReplyParts.h"

namespace arpg::protocol {

// The word may stand anywhere in the text; an empty text is not a success.
bool Succeeded(std::string_view text) {
    return text.find(kSuccessWord) != std::string_view::npos;
}

void WriteIdValues(transport::QvBuffer& out, const IdValues& pairs) {
    out.Write(static_cast<int32_t>(pairs.size()));
    for (const auto& [id, value] : pairs) {
        out.Write(id);
        out.Write(value);
    }
}

IdValues ReadIdValues(MessageReader& in, std::string_view what) {
    // 8 is the size of one pair, two i32; the check bounds n before the reserve below.
    const int32_t n = in.ReadCount(8, what);
    IdValues pairs;
    pairs.reserve(size_t(n));
    for (int32_t i = 0; i < n; ++i) {
        // The id is read in its own statement because C++ does not fix the order in which
        // arguments are evaluated; two reads inside the call could swap id and value.
        const int32_t id = in.ReadInt32();
        pairs.emplace_back(id, in.ReadInt32());
    }
    return pairs;
}

// The parameter's type picks the Write overload and so the width sent: a wider type would change
// the message.
void WriteInt32Field(transport::QvBuffer& out, int32_t value) {
    out.Write(value);
}

int32_t ReadInt32Field(MessageReader& in) {
    return in.ReadInt32();
}

void WriteTextField(transport::QvBuffer& out, const std::string& text) {
    out.Write(text);
}

std::string ReadTextField(MessageReader& in) {
    return in.ReadString();
}

void WriteIds(transport::QvBuffer& out, const std::vector<int64_t>& ids) {
    out.Write(static_cast<int32_t>(ids.size()));
    for (int64_t id : ids)
        out.Write(id);
}

std::vector<int64_t> ReadIds(MessageReader& in, std::string_view what) {
    // 8 is the size of one i64 id, so 3 ids need 24 bytes after the count.
    const int32_t n = in.ReadCount(8, what);
    std::vector<int64_t> ids;
    ids.reserve(size_t(n));
    for (int32_t i = 0; i < n; ++i)
        ids.push_back(in.ReadInt64());
    return ids;
}

}  // namespace arpg::protocol
