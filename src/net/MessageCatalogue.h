#pragma once
// The client's view of the protocol's catalogue: the ids it sends or understands, who
// sends them and on which connection, and which received ids have a reply parser.

#include <cstdint>
#include <span>

#include "protocol/Catalogue.h"

namespace arpg::net {

using protocol::MessageInfo;
using protocol::MessageKind;
using protocol::MessageServer;
using protocol::ReplyParser;

// The ids in use, in catalogue order.
[[nodiscard]] std::span<const MessageInfo> MessageCatalogue();
// Null when the id is not in use.
[[nodiscard]] const MessageInfo* FindMessage(uint32_t id);
// The ids that get a parser, in the order the dispatcher registers them.
[[nodiscard]] std::span<const uint32_t> ParserRegistrationOrder();

}  // namespace arpg::net
