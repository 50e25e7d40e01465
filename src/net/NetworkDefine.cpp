/*
 * Builds and serves the texts for reply result codes. Init() fills one shared table, with words
 * for four codes and the decimal number for the rest; the getters then only look codes up, so
 * before Init() every code takes their fallback.
 */
#include "net/NetworkDefine.h"

namespace arpg::net {

namespace {

// Made on first use, so no static initialisation order matters.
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
    return protocol::kAllResultCodes;
}

void NetworkDefine::Init() {
    auto& table = Table();
    for (DBRetType type : protocol::kAllResultCodes) {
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

// Differs from GetErrorString in the fallback: for a code 9999 absent from the table this gives
// "9999", the other "ErrorCode Not Found!".
std::string NetworkDefine::ToastText(int32_t code) {
    auto it = Table().find(code);
    return it == Table().end() ? std::to_string(code) : it->second;
}

}  // namespace arpg::net
