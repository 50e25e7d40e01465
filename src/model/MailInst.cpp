/*
 * Turns wire records into mails and back, and announces state changes. Handlers sit in one list
 * shared by all mails, so a subscriber hears about every mail and tells them apart by the
 * argument. The reward map is derived from the two reward arrays on demand.
 */
#include "model/MailInst.h"

#include <algorithm>
#include <memory>

#include "platform/runtime/OleDate.h"

namespace arpg::model {

namespace {
// A function-local static is built on first call, so subscribing works even during static
// initialisation.
std::vector<MailInst::ChangeHandler>& ChangeHandlers() {
    static std::vector<MailInst::ChangeHandler> handlers;
    return handlers;
}
}  // namespace

void BaseInst::OnFinishSaveToDB() {
    std::lock_guard<std::mutex> hold(lock_);
    IsNew = false;
}

std::unique_ptr<MailInst> MailInst::FromRecord(protocol::MailRecord record) {
    auto mail = std::make_unique<MailInst>();
    mail->ID = record.id;
    mail->ProtoID = record.protoId;
    mail->TribeInstID = record.ownerId;
    mail->Type = record.type;
    mail->State = record.state;
    // The base class starts this as true, so it has to be cleared here.
    mail->IsLocal = false;
    mail->CreateTimeOA = record.createdOle;
    mail->FromTribeInstID = record.fromId;
    mail->FromName = std::move(record.fromName);
    mail->Title = std::move(record.title);
    mail->Content = std::move(record.content);
    mail->ObjTypeValue = record.objType;
    mail->ObjID = record.objId;
    mail->RewardIDs = std::move(record.rewardIds);
    mail->RewardNums = std::move(record.rewardNums);
    return mail;
}

// Copies the strings and arrays, leaving the mail intact; the IsNew, IsDelete and IsLocal flags
// are not carried over.
protocol::MailRecord MailInst::ToRecord() const {
    protocol::MailRecord record;
    record.id = ID;
    record.protoId = ProtoID;
    record.ownerId = TribeInstID;
    record.type = Type;
    record.state = State;
    record.createdOle = CreateTimeOA;
    record.fromId = FromTribeInstID;
    record.fromName = FromName;
    record.title = Title;
    record.content = Content;
    record.objType = ObjTypeValue;
    record.objId = ObjID;
    record.rewardIds = RewardIDs;
    record.rewardNums = RewardNums;
    return record;
}

const std::map<int32_t, int32_t>& MailInst::RewardList() {
    if (!rewardList_) {
        std::map<int32_t, int32_t> list;
        // Ids {5, 5, 7} with counts {1, 2} use two positions and give {5: 1}. The result is
        // cached, so later edits to either array do not show.
        const size_t n = std::min(RewardIDs.size(), RewardNums.size());
        for (size_t i = 0; i < n; ++i)
            list.emplace(RewardIDs[i], RewardNums[i]);  // emplace keeps the first count of an id
        rewardList_ = std::move(list);
    }
    return *rewardList_;
}

void MailInst::ChangeState(MailState state) {
    // Setting the current state again neither saves nor notifies.
    if (MyState() == state) return;
    State = static_cast<int32_t>(state);
    UpdateToDB();
    // Handlers run after the state is set, so they see the new value. They must not subscribe or
    // clear from inside the call, because the loop walks the live list.
    for (const auto& handler : ChangeHandlers())
        handler(*this);
}

std::optional<runtime::DateTime> MailInst::CreateTime() const {
    return runtime::DateTimeFromOle(CreateTimeOA);
}

void MailInst::OnMailInstChangeState(ChangeHandler handler) {
    ChangeHandlers().push_back(std::move(handler));
}

void MailInst::ClearChangeHandlers() {
    ChangeHandlers().clear();
}

}  // namespace arpg::model
