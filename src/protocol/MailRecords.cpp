/*
 * Turns mails into an untagged byte sequence and back. The list routines handle the count and call
 * the single-mail routines for each entry, which in turn use the local integer-array helpers for
 * the rewards. Reading must follow the write order exactly, because texts and arrays vary in
 * length and nothing marks where a field begins.
 */
#include "protocol/MailRecords.h"

namespace arpg::protocol {

namespace {

// Eight i32 fields, the f64, three texts of at least their count and two array counts.
constexpr int32_t kMinMailSize = 8 * 4 + 8 + 3 * 4 + 2 * 4;

void WriteInts(transport::QvBuffer& out, const std::vector<int32_t>& values) {
    out.Write(static_cast<int32_t>(values.size()));
    for (int32_t v : values)
        out.Write(v);
}

std::vector<int32_t> ReadInts(MessageReader& in, std::string_view what) {
    // The 4 is the size of one element. The reserve below gets n without a sign test, so it relies
    // on ReadCount not returning a negative.
    const int32_t n = in.ReadCount(4, what);
    std::vector<int32_t> values;
    values.reserve(size_t(n));
    for (int32_t i = 0; i < n; ++i)
        values.push_back(in.ReadInt32());
    return values;
}

}  // namespace

void WriteMailRecord(transport::QvBuffer& out, const MailRecord& mail) {
    out.Write(mail.id);
    out.Write(mail.protoId);
    out.Write(mail.ownerId);
    out.Write(mail.type);
    out.Write(mail.state);
    out.Write(mail.createdOle);
    out.Write(mail.fromId);
    out.Write(mail.fromName);
    out.Write(mail.title);
    out.Write(mail.content);
    out.Write(mail.objType);
    out.Write(mail.objId);
    // An empty array still takes 4 bytes for its count; two ids and one reward count take 12 + 8.
    WriteInts(out, mail.rewardIds);
    WriteInts(out, mail.rewardNums);
}

MailRecord ReadMailRecord(MessageReader& in) {
    MailRecord mail;
    mail.id = in.ReadInt32();
    mail.protoId = in.ReadInt32();
    mail.ownerId = in.ReadInt32();
    mail.type = in.ReadInt32();
    mail.state = in.ReadInt32();
    mail.createdOle = in.ReadDouble();
    mail.fromId = in.ReadInt32();
    mail.fromName = in.ReadString();
    mail.title = in.ReadString();
    mail.content = in.ReadString();
    mail.objType = in.ReadInt32();
    mail.objId = in.ReadInt32();
    mail.rewardIds = ReadInts(in, "mail reward id");
    mail.rewardNums = ReadInts(in, "mail reward count");
    return mail;
}

void WriteMailList(transport::QvBuffer& out, const std::vector<MailRecord>& mails) {
    out.Write(static_cast<int32_t>(mails.size()));
    for (const MailRecord& mail : mails)
        WriteMailRecord(out, mail);
}

std::vector<MailRecord> ReadMailList(MessageReader& in) {
    // The minimum comes to 60 bytes, so 100 bytes left can hold one mail at most. Removing a field
    // from the record must lower the constant too, or short valid mails could be refused.
    const int32_t n = in.ReadCount(kMinMailSize, "mail");
    std::vector<MailRecord> mails;
    mails.reserve(size_t(n));
    for (int32_t i = 0; i < n; ++i)
        mails.push_back(ReadMailRecord(in));
    return mails;
}

}  // namespace arpg::protocol
