/*
 * Narrows the protocol's catalogue to the ids in use: FindMessage gives null for an entry marked
 * Unused, as when the protocol finds none.
 */
#include "net/MessageCatalogue.h"

namespace arpg::net {

std::span<const MessageInfo> MessageCatalogue() {
    return protocol::MessagesInUse();
}

const MessageInfo* FindMessage(uint32_t id) {
    const MessageInfo* info = protocol::FindMessage(id);
    return info && info->kind != MessageKind::Unused ? info : nullptr;
}

std::span<const uint32_t> ParserRegistrationOrder() {
    return protocol::ParserRegistrationOrder();
}

}  // namespace arpg::net
