#pragma once
// The change record most replies carry: the player's new coin and gold balances,
// the experience gained, new pieces and new item totals. Read by the reply
// parsers on the main thread and applied to the player model.

#include <cstdint>
#include <memory>
#include <vector>

#include "model/EquipEntity.h"
#include "model/ItemEntity.h"
#include "net/transport/QvBuffer.h"

namespace arpg::model {

class GamePlayer;

class MapRewardNet {
public:
    // Wire, in this order (not the field order): i64 coin, i64 exp, i64 gold,
    // i64 addCoin, i64 addExp, pieces (i32 n, n EquipEntity), items (i32 n, n
    // ItemEntity). Lists are emptied first.
    void ReadData(transport::QvBuffer& packet);
    // `ver` is not used; the record has one layout.
    void WriteDate(transport::QvBuffer& packet, int32_t ver);
    // Writes the item totals over the player's stacks (or adds a stack) and adds a copy of
    // each piece to the bag, with a fresh id when its id is 0 or already held. Balances and
    // experience are the reply parsers' to apply.
    void LoadClient(GamePlayer& player);

    int64_t coin = 0;
    int64_t gold = 0;
    int64_t exp = 0;
    int64_t addCoin = 0;
    int64_t addExp = 0;
    std::vector<std::unique_ptr<EquipEntity>> EquipEntitys;
    std::vector<std::unique_ptr<ItemEntity>> Items;
};

}  // namespace arpg::model
