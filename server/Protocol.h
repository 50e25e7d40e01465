#pragma once
// The message ids, node types and result codes that the local server answers,
// written as numbers the way they travel (header offset 8 and 24).

#include <cstdint>

namespace arpg::server::protocol {

// Node types exchanged in the handshake.
inline constexpr uint32_t kNodeGameClient = 73;
inline constexpr uint32_t kNodeGameServer = 100;
inline constexpr uint32_t kNodeLoginServer = 101;

// Login service.
inline constexpr uint32_t kStoreUserLogin = 1;
inline constexpr uint32_t kNameAndPasswordLogin = 0x65000001;
inline constexpr uint32_t kUpdateNameAndPassword = 0x65000003;
inline constexpr uint32_t kCreateAccount = 0x65000005;
inline constexpr uint32_t kValidateSdkUid = 0x65000006;
inline constexpr uint32_t kGetVersionEntities = 0x65000008;
inline constexpr uint32_t kCreateRandomAccount = 0x65000009;
inline constexpr uint32_t kBindDeviceWithUid = 0x6500000A;
inline constexpr uint32_t kChangeSdkAccount = 0x6500000C;
inline constexpr uint32_t kServerListByToken = 0x65000022;
inline constexpr uint32_t kServerList = 0x65000025;
inline constexpr uint32_t kNoticeList = 0x65000036;  // also answered by the game service

// Game service.
inline constexpr uint32_t kValidateLoginToken = 10000;
inline constexpr uint32_t kCreateTribe = 0x64000002;
inline constexpr uint32_t kSyncDateTimeRequest = 100032;
inline constexpr uint32_t kSyncDateTimeMsg = 100033;
inline constexpr uint32_t kClientLeaving = 0x640000A8;
inline constexpr uint32_t kClientOnPause = 0x640000B4;

// Result codes (header offset 24 of an acknowledgement).
inline constexpr uint32_t kResultOk = 0;
inline constexpr uint32_t kUserNotExists = 0x64FFFFFF;             // also: a request the server refuses
inline constexpr uint32_t kUserNameNotExists = 0x65000001;         // shown as "用户名不存在"
inline constexpr uint32_t kPasswordNotRight = 0x65000002;          // shown as "密码不正确"
inline constexpr uint32_t kPhoneIdentifierNotExists = 0x65000003;  // shown as "识别码不存在"
// The client shows "用户名已存在" for this code (not for UserNameExists 0x65000000,
// which it shows as a bare number), so a taken name is answered with it.
inline constexpr uint32_t kNameTakenShown = 0x65000007;
inline constexpr uint32_t kOnlineUserNotExists = 0x64000001;
inline constexpr uint32_t kUserTribeExists = 0x64000002;  // the account has a character already
inline constexpr uint32_t kNotExistsRoleID = 0x6400000D;  // no such profession

}  // namespace arpg::server::protocol
