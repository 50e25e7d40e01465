#pragma once
// The login server's request records, one writer and one reader each: the client's
// senders write them, the server's handlers read them (and the client re-reads the ones
// whose reply parser looks at what it asked). Readers leave Finish to the caller.

#include <cstdint>
#include <string>

#include "net/transport/QvBuffer.h"
#include "protocol/MessageReader.h"

namespace arpg::protocol {

// EVENT_MLS_VALIDATE_PHONEIDENTIFIER2: str store user id, str device id.
struct StoreUserLoginRequest {
    std::string storeUserId;
    std::string deviceId;
};
void WriteStoreUserLogin(transport::QvBuffer& out, const StoreUserLoginRequest& request);
[[nodiscard]] StoreUserLoginRequest ReadStoreUserLogin(MessageReader& in);

// EVENT_MLS_VALIDATE_NAME_AND_PASSWORD: str name, str password, u32 (always 1).
struct NameLoginRequest {
    std::string name;
    std::string password;
    uint32_t one = 1;
};
void WriteNameLogin(transport::QvBuffer& out, const NameLoginRequest& request);
[[nodiscard]] NameLoginRequest ReadNameLogin(MessageReader& in);

// EVENT_MLS_CREATE_ACCOUNT and EVENT_MLS_UPDATE_NAME_AND_PASSWOR: str name, str password,
// then str device id (creation) or str identifier (update).
struct NamePasswordRequest {
    std::string name;
    std::string password;
    std::string device;
};
void WriteNamePassword(transport::QvBuffer& out, const NamePasswordRequest& request);
[[nodiscard]] NamePasswordRequest ReadNamePassword(MessageReader& in);

// EVENT_MLS_BIND_DEVICE_WITH_UID: str token, str sdk name, str sdk uid, str device id;
// EVENT_MLS_CHANGE_SDK_ACCOUNT adds bool use local.
struct SdkAccountRequest {
    std::string token;
    std::string sdkName;
    std::string sdkUid;
    std::string deviceId;
};
void WriteSdkAccount(transport::QvBuffer& out, const SdkAccountRequest& request);
[[nodiscard]] SdkAccountRequest ReadSdkAccount(MessageReader& in);

struct ChangeSdkAccountRequest {
    SdkAccountRequest account;
    bool useLocal = false;
};
void WriteChangeSdkAccount(transport::QvBuffer& out, const ChangeSdkAccountRequest& request);
[[nodiscard]] ChangeSdkAccountRequest ReadChangeSdkAccount(MessageReader& in);

}  // namespace arpg::protocol
