#pragma once
// One mail of the mailbox (MailInst) on the base of the server's object records
// (BaseInst, of which mail is the only kind). Made by the mail-list parser from the
// wire record and held by the mailbox screen's list; main thread, except that
// OnFinishSaveToDB may come from elsewhere and takes the record's lock.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/DateTime.h"
#include "protocol/MailRecords.h"

namespace arpg::model {

class BaseInst {
public:
    BaseInst() = default;
    BaseInst(const BaseInst&) = delete;
    BaseInst& operator=(const BaseInst&) = delete;
    virtual ~BaseInst() = default;

    virtual void UpdateToDB() = 0;
    virtual bool FinishSyncObject() { return true; }
    virtual void DoSyncObjectEvent() {}
    virtual void DeleteFromDB() {
        IsDelete = true;
        UpdateToDB();
    }
    void OnFinishSaveToDB();

    int32_t ID = 0;
    int32_t ProtoID = 0;
    int32_t TribeInstID = 0;  // the owner role
    int32_t Type = 0;
    int32_t State = 0;
    bool IsDelete = false;
    bool IsNew = false;
    bool IsLocal = true;
    bool Permanent = true;

private:
    std::mutex lock_;
};

class MailInst : public BaseInst {
public:
    enum class MailType : int32_t { Sys = 0, Personal = 1 };
    enum class MailState : int32_t { None = 0, Readed = 1, Deleted = 9 };

    // A mail as the list gives it; a mail from the server is not local.
    [[nodiscard]] static std::unique_ptr<MailInst> FromRecord(protocol::MailRecord record);
    // The record the server writes for this mail.
    [[nodiscard]] protocol::MailRecord ToRecord() const;

    void UpdateToDB() override {}

    // Reward item id -> count, pairing the i-th id with the i-th count for every position
    // both arrays have; a repeated id keeps its first count. Built on first use and kept.
    const std::map<int32_t, int32_t>& RewardList();
    // Sets the state when it differs, then saves and tells OnMailInstChangeState.
    void ChangeState(MailState state);

    [[nodiscard]] MailType MyType() const { return static_cast<MailType>(Type); }
    [[nodiscard]] MailState MyState() const { return static_cast<MailState>(State); }
    // The creation date; none when the OLE date is out of range.
    [[nodiscard]] std::optional<runtime::DateTime> CreateTime() const;

    // Handlers of every mail's state change, in subscription order.
    using ChangeHandler = std::function<void(MailInst&)>;
    static void OnMailInstChangeState(ChangeHandler handler);
    static void ClearChangeHandlers();

    int32_t FromTribeInstID = 0;
    std::string FromName;
    std::string Title;
    std::string Content;
    double CreateTimeOA = 0.0;
    int32_t ObjTypeValue = 0;
    int32_t ObjID = 0;
    std::vector<int32_t> RewardIDs;
    std::vector<int32_t> RewardNums;

private:
    std::optional<std::map<int32_t, int32_t>> rewardList_;
};

}  // namespace arpg::model
