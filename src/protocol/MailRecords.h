#pragma once
// The mail record of the mailbox list and the list itself, one writer and one reader
// each: the server writes them, the mail-list parser reads them into MailInst.

#include <cstdint>
#include <string>
#include <vector>

#include "net/transport/QvBuffer.h"
#include "protocol/MessageReader.h"

namespace arpg::protocol {

// One mail, field by field:
//   i32 id, i32 proto id, i32 owner role id, i32 type (0 system, 1 personal),
//   i32 state (0 none, 1 read, 9 deleted), f64 created (OLE date),
//   i32 sender role id, str sender name, str title, str content,
//   i32 object type, i32 object id,
//   i32 n + n i32 reward item ids, i32 m + m i32 reward counts.
// The two reward arrays travel with counts of their own and need not be as long as
// each other.
struct MailRecord {
    int32_t id = 0;
    int32_t protoId = 0;
    int32_t ownerId = 0;
    int32_t type = 0;
    int32_t state = 0;
    double createdOle = 0.0;
    int32_t fromId = 0;
    std::string fromName;
    std::string title;
    std::string content;
    int32_t objType = 0;
    int32_t objId = 0;
    std::vector<int32_t> rewardIds;
    std::vector<int32_t> rewardNums;
};
void WriteMailRecord(transport::QvBuffer& out, const MailRecord& mail);
[[nodiscard]] MailRecord ReadMailRecord(MessageReader& in);

// The mailbox: i32 n, then n mail records.
void WriteMailList(transport::QvBuffer& out, const std::vector<MailRecord>& mails);
[[nodiscard]] std::vector<MailRecord> ReadMailList(MessageReader& in);

}  // namespace arpg::protocol
