#pragma once
// The protocol's catalogue: every message id the client sends or understands, who
// sends it and on which connection, and which received ids have a reply parser.

#include <cstdint>
#include <span>
#include <string_view>

namespace arpg::net {

enum class MessageKind : uint8_t {
    Request,        // the client sends a request; the server answers with an acknowledgement
    Message,        // the client sends a one-way message
    ServerMessage,  // the server sends it without being asked
};

enum class MessageServer : uint8_t { Login, Game, LoginOrGame };

struct MessageInfo {
    uint32_t id;
    std::string_view name;
    MessageKind kind;
    MessageServer server;
    bool hasParser;  // the dispatcher registers a reply parser for this id
};

// The 58 ids, in catalogue order.
[[nodiscard]] std::span<const MessageInfo> MessageCatalogue();
// Null when the id is not in the catalogue.
[[nodiscard]] const MessageInfo* FindMessage(uint32_t id);
// The 50 ids that get a parser, in the order the dispatcher registers them.
[[nodiscard]] std::span<const uint32_t> ParserRegistrationOrder();

}  // namespace arpg::net
