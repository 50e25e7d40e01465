#pragma once
// The texts shown for reply result codes, the result codes themselves and the node
// types of the handshake. The text table is built once, on the main thread, when the
// dispatcher wakes; it is read there only.

#include <cstdint>
#include <map>
#include <span>
#include <string>

namespace arpg::net {

// Result codes a reply can carry (header field "result").
enum class DBRetType : int32_t {
    // Login server.
    UserNotExists = 0x64FFFFFF,
    UserNameExists = 0x65000000,
    UserNameNotExists = 0x65000001,
    PasswordNotRight = 0x65000002,
    PhoneIdentifierNotExists = 0x65000003,
    AccountNotGM = 0x65000004,
    CDKeyExists = 0x65000005,
    CDKeyExpired = 0x65000006,
    UsedSameTypeCDKey = 0x65000007,
    PayMD5NotValid = 0x65000008,
    PayOrderSaveToDBError = 0x65000009,
    CanNotFinishPurchaseByCode = 0x6500000A,
    PayOrderCanNotSendToGameServer = 0x6500000B,
    PayOrderAmountError = 0x6500000C,
    // Game server.
    OnlineUserNotExists = 0x64000001,
    UserTribeExists = 0x64000002,
    NotExistsTribe = 0x64000003,
    NotExistsBuilding = 0x64000004,
    NotExistsBuildingInst = 0x64000005,
    NotExistsBuildingType = 0x64000006,
    TribeGradeNotStandard = 0x64000007,
    TribeNotExistsBuildingID = 0x64000008,
    MoneyOrDiamondNotEnough = 0x64000009,
    ResourceNumNotEnough = 0x6400000A,
    NotSameTribe = 0x6400000B,
    NotExistsRoleInst = 0x6400000C,
    NotExistsRoleID = 0x6400000D,
    NotExistsBuildingUpGrade = 0x6400000E,
    NotExistsEquip = 0x6400000F,
    NotExistsEquipInst = 0x64000010,
    NotExistsEquipUpGrade = 0x64000011,
    RoleInstGradeNotEnough = 0x64000012,
    BuildingInstGradeNotEnouth = 0x64000013,
    RolePointNotEnough = 0x64000014,
    NotExistsAttriType = 0x64000015,
    NotExistsHorse = 0x64000016,
    NotExistsHorseInst = 0x64000017,
    ExistsFollowTribe = 0x64000018,
    GPNotEnough = 0x64000019,
    CPNotEnough = 0x6400001A,
    StarsReward = 0x6400001B,
    RoleReward = 0x6400001C,
    NoReward = 0x6400001D,
    NotExistsFarmInst = 0x6400001F,
    NotExistsCombatInst = 0x64000020,
    NotExistsActionInst = 0x64000021,
    NotExistsTaskInst = 0x64000022,
    NotExistsMISSIONInst = 0x64000023,
    NotExistsOrderInst = 0x64000024,
    NotExistsMemoInst = 0x64000025,
    NotExistsBoxInst = 0x64000026,
    NotExistsIslandInst = 0x64000027,
    ExistsUesrPayOrderID = 0x64000028,
    NotExistsGiftcard = 0x64000029,
    CreateGiftcardFailed = 0x6400002A,
    NotExistsMail = 0x6400002C,
    NotExistsActivity = 0x6400002D,
};

class NetworkDefine {
public:
    // Node types of the handshake: this client and the two kinds of server.
    struct Node {
        static constexpr uint32_t GameClient = 73;
        static constexpr uint32_t GameServer = 100;
        static constexpr uint32_t LoginServer = 101;
    };

    // The codes that have words (the others show as their decimal number).
    struct ErrorCode {
        static constexpr int32_t UserNameNotExists = 0x65000001;
        static constexpr int32_t PasswordNotRight = 0x65000002;
        static constexpr int32_t PhoneIdentifierNotExists = 0x65000003;
        static constexpr int32_t UsedSameTypeCDKey = 0x65000007;
    };

    // Every DBRetType value, in declaration order (57).
    [[nodiscard]] static std::span<const DBRetType> AllRetTypes();

    // Adds a text for every DBRetType value not yet in the table; running it again adds nothing.
    static void Init();
    // The table of texts by result code (empty until Init).
    [[nodiscard]] static const std::map<int32_t, std::string>& ErrorStrings();
    // The text of a code, else "ErrorCode Not Found!".
    [[nodiscard]] static std::string GetErrorString(int32_t code);
    // The toast text of the error handler: the table's text, else the code in decimal.
    [[nodiscard]] static std::string ToastText(int32_t code);
};

}  // namespace arpg::net
