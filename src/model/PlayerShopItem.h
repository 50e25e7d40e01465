#pragma once
// One slot of a player's personal shop as the game service records it: what the slot
// sells, for which currency and price, and how it is shown. A plain value; nothing in the
// client reads one yet. Main thread.

#include <cstdint>
#include <string>

#include "net/transport/QvBuffer.h"

namespace arpg::model {

class PlayerShopItem {
public:
    // Wire, in field order: text id, i32 listCofigId, itemType, itemId, itemCount,
    // buyType, buyPrice, bool isPurple, i32 discount. A short record throws
    // protocol::MalformedMessage and leaves the slot as it was.
    void ReadData(transport::QvBuffer& packet);
    void WriteData(transport::QvBuffer& packet) const;

    [[nodiscard]] bool isPurple() const { return _isPurple; }
    void setPurple(bool purple) { _isPurple = purple; }

    std::string id;
    int32_t listCofigId = 0;  // the shop-list row that offered the slot
    int32_t itemType = 0;
    int32_t itemId = 0;
    int32_t itemCount = 0;
    int32_t buyType = 0;  // the currency paid with
    int32_t buyPrice = 0;
    bool _isPurple = false;  // shown as a rare offer
    int32_t discount = 0;

    friend bool operator==(const PlayerShopItem&, const PlayerShopItem&) = default;
};

}  // namespace arpg::model
