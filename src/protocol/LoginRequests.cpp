/*
 * Encodes and decodes the login server's requests as untagged field sequences, nearly all of them
 * strings. Neighbouring strings look alike on the wire, so a swapped pair would still decode, and
 * writer and reader order must change together. The account-change request embeds the SDK account
 * request and appends one flag.
 */
#include "protocol/LoginRequests.h"

namespace arpg::protocol {

void WriteStoreUserLogin(transport::QvBuffer& out, const StoreUserLoginRequest& request) {
    out.Write(request.storeUserId);
    out.Write(request.deviceId);
}

StoreUserLoginRequest ReadStoreUserLogin(MessageReader& in) {
    StoreUserLoginRequest request;
    request.storeUserId = in.ReadString();
    request.deviceId = in.ReadString();
    return request;
}

void WriteNameLogin(transport::QvBuffer& out, const NameLoginRequest& request) {
    out.Write(request.name);
    out.Write(request.password);
    // Sent from the field, not as a constant; the reader hands back whatever arrived without
    // comparing it with 1.
    out.Write(request.one);
}

NameLoginRequest ReadNameLogin(MessageReader& in) {
    NameLoginRequest request;
    request.name = in.ReadString();
    request.password = in.ReadString();
    request.one = in.ReadUInt32();
    return request;
}

void WriteNamePassword(transport::QvBuffer& out, const NamePasswordRequest& request) {
    out.Write(request.name);
    out.Write(request.password);
    // Nothing in these bytes tells which of the two events they belong to, so the handler must
    // know how to take the third text.
    out.Write(request.device);
}

NamePasswordRequest ReadNamePassword(MessageReader& in) {
    NamePasswordRequest request;
    request.name = in.ReadString();
    request.password = in.ReadString();
    request.device = in.ReadString();
    return request;
}

void WriteSdkAccount(transport::QvBuffer& out, const SdkAccountRequest& request) {
    out.Write(request.token);
    out.Write(request.sdkName);
    out.Write(request.sdkUid);
    out.Write(request.deviceId);
}

SdkAccountRequest ReadSdkAccount(MessageReader& in) {
    SdkAccountRequest request;
    request.token = in.ReadString();
    request.sdkName = in.ReadString();
    request.sdkUid = in.ReadString();
    request.deviceId = in.ReadString();
    return request;
}

void WriteChangeSdkAccount(transport::QvBuffer& out, const ChangeSdkAccountRequest& request) {
    // Because the four-text layout is reused, a field added to WriteSdkAccount also moves useLocal
    // in this request.
    WriteSdkAccount(out, request.account);
    out.Write(request.useLocal);
}

ChangeSdkAccountRequest ReadChangeSdkAccount(MessageReader& in) {
    ChangeSdkAccountRequest request;
    request.account = ReadSdkAccount(in);
    request.useLocal = in.ReadBoolean();
    return request;
}

}  // namespace arpg::protocol
