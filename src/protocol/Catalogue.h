#pragma once
// The protocol's catalogue, expanded from MessageList.h: every message id with its name,
// kind, server and reply parser, and the order in which the client registers its parsers.
// Immutable; any thread may read it.

#include <cstdint>
#include <span>
#include <string_view>

namespace arpg::protocol {

enum class MessageKind : uint8_t {
    Request,        // the client sends a request; the server answers with an acknowledgement
    Message,        // the client sends a one-way message
    ServerMessage,  // the server sends it without being asked
    Unused,         // named by the vocabulary only
};

enum class MessageServer : uint8_t { Login, Game, LoginOrGame };

enum class ReplyParser : uint8_t {
    None,        // a reply of this id is dropped
    Registered,  // the network hub registers its parser when it wakes
    Pending,     // the protocol has one; it lands with the code that reads the reply
};

struct MessageInfo {
    uint32_t id = 0;
    std::string_view name;
    MessageKind kind = MessageKind::Unused;
    MessageServer server = MessageServer::Game;
    ReplyParser parser = ReplyParser::None;

    // The protocol gives the client a parser for this id (registered now or later).
    [[nodiscard]] constexpr bool HasParser() const { return parser != ReplyParser::None; }
};

// Every named id, the unused ones included; each number once.
[[nodiscard]] std::span<const MessageInfo> AllMessages();
// The ids the client sends or reads (every kind but Unused).
[[nodiscard]] std::span<const MessageInfo> MessagesInUse();
// Null when no row has the id.
[[nodiscard]] const MessageInfo* FindMessage(uint32_t id);
// The name in force of an id, "unknown" when it has none; for log lines.
[[nodiscard]] std::string_view MessageName(uint32_t id);
// The ids that have a parser, in the order the client registers them.
[[nodiscard]] std::span<const uint32_t> ParserRegistrationOrder();

}  // namespace arpg::protocol
