#include "net/NetworkDefine.h"

#include <array>

namespace arpg::net {

namespace {

using R = DBRetType;

constexpr std::array<DBRetType, 57> kRetTypes{
    R::UserNotExists,
    R::UserNameExists,
    R::UserNameNotExists,
    R::PasswordNotRight,
    R::PhoneIdentifierNotExists,
    R::AccountNotGM,
    R::CDKeyExists,
    R::CDKeyExpired,
    R::UsedSameTypeCDKey,
    R::PayMD5NotValid,
    R::PayOrderSaveToDBError,
    R::CanNotFinishPurchaseByCode,
    R::PayOrderCanNotSendToGameServer,
    R::PayOrderAmountError,
    R::OnlineUserNotExists,
    R::UserTribeExists,
    R::NotExistsTribe,
    R::NotExistsBuilding,
    R::NotExistsBuildingInst,
    R::NotExistsBuildingType,
    R::TribeGradeNotStandard,
    R::TribeNotExistsBuildingID,
    R::MoneyOrDiamondNotEnough,
    R::ResourceNumNotEnough,
    R::NotSameTribe,
    R::NotExistsRoleInst,
    R::NotExistsRoleID,
    R::NotExistsBuildingUpGrade,
    R::NotExistsEquip,
    R::NotExistsEquipInst,
    R::NotExistsEquipUpGrade,
    R::RoleInstGradeNotEnough,
    R::BuildingInstGradeNotEnouth,
    R::RolePointNotEnough,
    R::NotExistsAttriType,
    R::NotExistsHorse,
    R::NotExistsHorseInst,
    R::ExistsFollowTribe,
    R::GPNotEnough,
    R::CPNotEnough,
    R::StarsReward,
    R::RoleReward,
    R::NoReward,
    R::NotExistsFarmInst,
    R::NotExistsCombatInst,
    R::NotExistsActionInst,
    R::NotExistsTaskInst,
    R::NotExistsMISSIONInst,
    R::NotExistsOrderInst,
    R::NotExistsMemoInst,
    R::NotExistsBoxInst,
    R::NotExistsIslandInst,
    R::ExistsUesrPayOrderID,
    R::NotExistsGiftcard,
    R::CreateGiftcardFailed,
    R::NotExistsMail,
    R::NotExistsActivity,
};

std::map<int32_t, std::string>& Table() {
    static std::map<int32_t, std::string> table;
    return table;
}

const char* WordFor(int32_t code) {
    switch (code) {
        case NetworkDefine::ErrorCode::UserNameNotExists:
            return "用户名不存在";
        case NetworkDefine::ErrorCode::PasswordNotRight:
            return "密码不正确";
        case NetworkDefine::ErrorCode::PhoneIdentifierNotExists:
            return "识别码不存在";
        case NetworkDefine::ErrorCode::UsedSameTypeCDKey:
            return "用户名已存在";
        default:
            return nullptr;
    }
}

}  // namespace

std::span<const DBRetType> NetworkDefine::AllRetTypes() {
    return kRetTypes;
}

void NetworkDefine::Init() {
    auto& table = Table();
    for (DBRetType type : kRetTypes) {
        const auto code = static_cast<int32_t>(type);
        if (table.contains(code)) continue;
        const char* word = WordFor(code);
        table.emplace(code, word ? std::string(word) : std::to_string(code));
    }
}

const std::map<int32_t, std::string>& NetworkDefine::ErrorStrings() {
    return Table();
}

std::string NetworkDefine::GetErrorString(int32_t code) {
    auto it = Table().find(code);
    return it == Table().end() ? std::string("ErrorCode Not Found!") : it->second;
}

std::string NetworkDefine::ToastText(int32_t code) {
    auto it = Table().find(code);
    return it == Table().end() ? std::to_string(code) : it->second;
}

}  // namespace arpg::net
