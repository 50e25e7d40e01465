/*
 * Puts a game test in front of a running server with a character already made, then lets it work
 * from two sides. Requests travel over the network connection, while reads and edits of the player
 * go straight to the server's store, by the id that character creation returned. Everything that
 * touches the record therefore depends on SetUp having succeeded. What is read from the store is a
 * decoded copy, so changing it leaves the stored player alone; only Edit writes back.
 */
#include "server/GameSessionFixture.h"

#include "model/ModelClock.h"
#include "protocol/MessageIds.h"
#include "protocol/NodeType.h"
#include "protocol/ResultCode.h"
#include "server/PlayerStore.h"
#include "server/Protocol.h"

namespace arpg::server {

using support::TextRequest;
using transport::QvNwkPacket;

namespace {

// Kept at file level because the model clock takes a plain function pointer, which can't carry a
// captured value.
runtime::DateTime clientNow;

runtime::DateTime ClientNow() {
    return clientNow;
}

}  // namespace

void SetStack(model::PlayerData& data, int32_t itemId, int64_t count) {
    if (model::ItemEntity* stack = data.getItemByItemId(itemId)) {
        // A count of 0 leaves an empty stack in place and does not remove it.
        stack->itemCount = count;
        return;
    }
    data.addItemEntity(std::make_unique<model::ItemEntity>(itemId, count));
}

int64_t StackOf(const model::PlayerData& data, int32_t itemId) {
    const model::ItemEntity* stack = data.getItemByItemId(itemId);
    return stack ? stack->itemCount : 0;
}

QvNwkPacket ReadableCopy(const QvNwkPacket& reply) {
    QvNwkPacket copy = reply;
    EXPECT_TRUE(copy.SetReadOffset(reply.GetReadOffset()));
    return copy;
}

ClientClockAt::ClientClockAt(runtime::DateTime localNow) {
    // Set before the hook is installed, so the clock can't give out the time of an earlier holder.
    clientNow = localNow;
    model::ModelClock::Install({.nowMillis = nullptr, .localNow = &ClientNow});
}

ClientClockAt::~ClientClockAt() {
    // Nothing is put back here, so ending one holder would also end the effect of another still
    // alive.
    model::ModelClock::Uninstall();
}

void GameSessionTest::SetUp() {
    ASSERT_TRUE(OpenSession(game));
    QvNwkPacket create(transport::NPT_REQUEST);
    create.SetPacketID(Id(NetProtocol::EVENT_MGS_CREATE_TRIBE));
    create.Write(int32_t{0});
    create.Write(std::string("猎手"));
    create.Write(int32_t{1});
    QvNwkPacket made = Ask(std::move(create));
    ASSERT_EQ(made.GetPacketResult(), protocol::kResultOk);
    // RecordBytes and Edit look the player up by this id.
    playerId = made.ReadInt32();
}

// Every call logs in the same account on a short-lived login connection and so obtains a new
// token. Any step that fails gives false, and the caller decides whether that ends the test.
bool GameSessionTest::OpenSession(support::LoopbackPeer& peer, int32_t version) {
    if (!peer.Connect(loopback.GamePort(), protocol::kNodeGameServer)) return false;
    support::LoopbackPeer login;
    if (!login.Connect(loopback.LoginPort(), protocol::kNodeLoginServer)) return false;
    auto token = login.Request(
        TextRequest(Id(NetProtocol::EVENT_MLS_VALIDATE_PHONEIDENTIFIER2), {"map-user", "device-1"}));
    if (!token) return false;
    QvNwkPacket enter = TextRequest(Id(GameProtocol::EVENT_MGS_VALIDATE_LOGIN_TOKEN), {token->ReadString()});
    enter.Write(version);
    enter.Write(false);  // reconnect
    enter.Write(false);  // data
    auto ack = peer.Request(std::move(enter));
    return ack && ack->GetPacketResult() == protocol::kResultOk;
}

QvNwkPacket GameSessionTest::Ask(QvNwkPacket request) {
    auto ack = game.Request(std::move(request));
    EXPECT_TRUE(ack.has_value()) << "no acknowledgement";
    return ack ? std::move(*ack) : QvNwkPacket{};
}

QvNwkPacket GameSessionTest::AskAsVersion(int32_t version, uint32_t id) {
    support::LoopbackPeer other;
    EXPECT_TRUE(OpenSession(other, version));
    QvNwkPacket request(transport::NPT_REQUEST);
    request.SetPacketID(id);
    auto ack = other.Request(std::move(request));
    EXPECT_TRUE(ack.has_value()) << "no acknowledgement";
    return ack ? std::move(*ack) : QvNwkPacket{};
}

QvNwkPacket GameSessionTest::AskOk(uint32_t id, const std::function<void(QvNwkPacket&)>& fill) {
    QvNwkPacket request(transport::NPT_REQUEST);
    request.SetPacketID(id);
    if (fill) fill(request);
    QvNwkPacket reply = Ask(std::move(request));
    // A non-fatal check, since gtest's ASSERT macros can't be used in a function that returns a
    // value. A caller still receives the reply after a failure.
    EXPECT_EQ(reply.GetPacketResult(), protocol::kResultOk) << "request " << id;
    return reply;
}

std::unique_ptr<model::PlayerData> GameSessionTest::Stored() {
    return PlayerStore::Decode(RecordBytes());
}

std::unique_ptr<model::GamePlayer> GameSessionTest::StoredPlayer() {
    const std::vector<uint8_t> bytes = RecordBytes();
    transport::QvBuffer buffer;
    buffer.WriteData(bytes);
    return model::GamePlayer::ReadPlayer(buffer);
}

std::vector<uint8_t> GameSessionTest::RecordBytes() {
    // The lookup is dereferenced unchecked, so the player must exist by now.
    return loopback.Players().PlayerById(playerId)->record;
}

void GameSessionTest::Edit(const std::function<void(model::PlayerData&)>& edit) {
    ASSERT_EQ(loopback.Players().Change(playerId,
                                        [&](model::GamePlayer& player) {
                                            edit(player.getPlayerData());
                                            // Returning true asks the store to keep the change,
                                            // and the Saved status confirms that it did.
                                            return true;
                                        }),
              ChangeStatus::Saved);
}

}  // namespace arpg::server
