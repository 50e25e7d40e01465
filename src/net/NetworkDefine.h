#pragma once
// The texts shown for reply result codes, with the result codes and the node types
// of the handshake from the protocol's catalogue. The text table is built once, on the main thread, when the
// dispatcher wakes; it is read there only.

#include <cstdint>
#include <map>
#include <span>
#include <string>

#include "protocol/NodeType.h"
#include "protocol/ResultCode.h"

namespace arpg::net {

using protocol::DBRetType;

class NetworkDefine {
public:
    // Node types of the handshake: this client and the two kinds of server.
    using Node = protocol::NodeType;

    // The codes that have words (the others show as their decimal number).
    struct ErrorCode {
        static constexpr int32_t UserNameNotExists = int32_t(DBRetType::UserNameNotExists);
        static constexpr int32_t PasswordNotRight = int32_t(DBRetType::PasswordNotRight);
        static constexpr int32_t PhoneIdentifierNotExists = int32_t(DBRetType::PhoneIdentifierNotExists);
        static constexpr int32_t UsedSameTypeCDKey = int32_t(DBRetType::UsedSameTypeCDKey);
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
