#pragma once
// A test fixture for the game service's requests: the bundled server in-process, one
// account proven on a game connection and its fresh character, with ways to ask, to read
// the stored player and to change it directly.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/GamePlayer.h"
#include "model/PlayerData.h"
#include "net/transport/QvNwkPacket.h"
#include "platform/runtime/DateTime.h"
#include "support/LoopbackPeer.h"
#include "support/LoopbackServer.h"

namespace arpg::server {

// The stack of `itemId` set to `count`; a new stack when there is none.
void SetStack(model::PlayerData& data, int32_t itemId, int64_t count);
// The count of the stack of `itemId`, 0 when there is none.
[[nodiscard]] int64_t StackOf(const model::PlayerData& data, int32_t itemId);
// A reply to read again: a copied packet reads from its first byte, this one from where
// `reply` reads (its payload, for a reply as it arrived).
[[nodiscard]] transport::QvNwkPacket ReadableCopy(const transport::QvNwkPacket& reply);

// Holds the client's model clock at `localNow` while it lives, so the client's own daily
// resets (StateEntity::Flush) run on the day a test names. One at a time.
class ClientClockAt {
public:
    explicit ClientClockAt(runtime::DateTime localNow);
    ~ClientClockAt();
    ClientClockAt(const ClientClockAt&) = delete;
    ClientClockAt& operator=(const ClientClockAt&) = delete;
};

class GameSessionTest : public ::testing::Test {
protected:
    static constexpr int32_t kClientVersion = 20261231;

    // Creates the character (profession 1, named "猎手") on the fixture's connection.
    void SetUp() override;

    // Connects the peer and proves a fresh token of the test's account on it, for a client
    // of that version.
    bool OpenSession(support::LoopbackPeer& peer, int32_t version = kClientVersion);

    // Sends the request on the fixture's connection and gives its acknowledgement (an
    // empty packet, with a failure, when none came).
    transport::QvNwkPacket Ask(transport::QvNwkPacket request);
    // Asks `id`, with no payload, on a new connection of the same account proven for a client
    // of `version` (an empty packet, with a failure, when none came).
    transport::QvNwkPacket AskAsVersion(int32_t version, uint32_t id);
    // A request of `id` filled by `fill`, asked; its reply must carry result 0.
    transport::QvNwkPacket AskOk(uint32_t id, const std::function<void(transport::QvNwkPacket&)>& fill = {});

    // The stored record, as the store keeps it.
    [[nodiscard]] std::unique_ptr<model::PlayerData> Stored();
    [[nodiscard]] std::unique_ptr<model::GamePlayer> StoredPlayer();
    // The stored record's bytes, to show that a refusal changed nothing.
    [[nodiscard]] std::vector<uint8_t> RecordBytes();
    // Changes the stored player directly, as a test's set-up.
    void Edit(const std::function<void(model::PlayerData&)>& edit);

    support::LoopbackServer loopback;
    support::LoopbackPeer game;
    int32_t playerId = 0;
};

}  // namespace arpg::server
