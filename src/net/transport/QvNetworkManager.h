#pragma once
// The process's socket front: makes connecters and listeners, keeps every
// established channel under an integer handle, sends packets by handle, gives
// each request a token and keeps it pending until its acknowledgement arrives.
// Owned by the network layer (client) or the server. Every public method may be
// called from any thread, including from inside the event sink.
//
// Threads: socket completions run on at most 2 threads of one io context
// (QvNetworkManagerOptions::ioThreads). They
// touch no game state: they cut frames and hand each NetworkEvent to the sink
// (normally NetworkEventQueue::Push), in receive order per channel, with no
// lock of this class held.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "net/transport/NetworkEvent.h"
#include "net/transport/NetworkEventQueue.h"
#include "net/transport/QvNwkDesc.h"
#include "net/transport/QvNwkPacket.h"

namespace arpg::transport {

namespace detail {
struct NetworkCore;
}

// Called on a socket thread for every event; must not block for long.
using NetworkEventSink = std::function<void(NetworkEvent&&)>;

struct QvNetworkManagerOptions {
    // Socket threads, clamped to 1..2. One is the default: a second one makes
    // each completion wake the other thread, which costs more than it gains
    // for a handful of channels.
    int32_t ioThreads = 1;
    // A channel whose handshake has not completed by then is closed (client
    // side: reported as ConnectFailed with CloseReason::HandshakeTimeout).
    std::chrono::milliseconds handshakeTimeout{120'000};
    // Connect attempts per run of a connecter: the first and the retries.
    int32_t connectAttempts = 10;
    // The limits of a listening side, so peers that connect and stall cannot hold
    // memory without a bound; 0 means no limit. After its handshake, an accepted
    // channel that delivers no whole frame for `idleTimeout` is closed
    // (CloseReason::IdleTimeout).
    std::chrono::milliseconds idleTimeout{0};
    // Accepted channels open at once (awaiting their handshake or not), in all and
    // from one peer address; a connection past either is closed at once, logged.
    int32_t maxConnections = 0;
    int32_t maxConnectionsPerAddress = 0;
    // Bytes all channels together hold for frames not yet whole; a channel whose next
    // receive would pass it is closed (CloseReason::BufferLimit), logged.
    std::size_t maxBufferedBytes = 0;
};

class QvNetworkManager {
public:
    // Events go to `queue`, which must outlive the manager.
    explicit QvNetworkManager(NetworkEventQueue& queue, QvNetworkManagerOptions options = {});
    explicit QvNetworkManager(NetworkEventSink sink, QvNetworkManagerOptions options = {});
    // Closes every channel, connecter and listener and joins the socket threads;
    // nothing is reported from then on.
    ~QvNetworkManager();
    QvNetworkManager(const QvNetworkManager&) = delete;
    QvNetworkManager& operator=(const QvNetworkManager&) = delete;

    // --- connecting side ---
    // Starts connecting to desc.m_IP:desc.m_Port and gives the connecter id
    // (from 1). Null, with a log line and nothing started, when m_IP is not a
    // numeric IPv4 address or the port is outside 1..65535. On success the
    // channel handshakes (sends id 1 {u32 LocalType, u32 LocalID}) and reports
    // Connect; after `connectAttempts` refused attempts it reports one
    // ConnectFailed (HandleChannel 0, RemoteType from desc).
    // With isReconnect, every time its established channel goes away (whoever
    // closed it) the connecter connects again at once. A controller that runs
    // its own reconnect loop passes false, so at most one channel per
    // connecter is ever live. A channel that fails before its handshake
    // completes (bad first frame, hang-up, time-out) is reported as
    // ConnectFailed and ends the connecter: it does not reconnect.
    [[nodiscard]] std::optional<int32_t> CreateConnecter(const QvNwkConnecterDesc& desc, bool isReconnect);
    // Stops a connecter for good: no further attempt or reconnection, and its
    // channel (if any) is closed and reported as Disconnect (LocalClose).
    // False for an unknown or already closed id.
    bool CloseConnecter(int32_t connecterId);

    // --- accepting side ---
    // Listens on desc.m_IP:desc.m_Port and gives the bound port (port 0 picks
    // a free one). Accepted channels answer the peer's handshake with
    // id 1 {u32 0} in a write of its own, then report Connect with the peer's
    // node type and id. Null, logged, when the address or the bind is refused.
    [[nodiscard]] std::optional<int32_t> CreateListener(const QvNwkListenerDesc& desc);
    // Stops accepting on that bound port; channels already accepted stay.
    bool CloseListener(int32_t port);

    // --- channels (both sides) ---
    // Takes the channel out of the table and closes it: Disconnect
    // (LocalClose) is reported from this thread, a reconnecting connecter
    // connects again. False when the table has no such handle (never given,
    // closed already, or still awaiting its handshake).
    bool CloseChannel(int32_t hChannel);
    [[nodiscard]] std::optional<QvNwkChannelDesc> GetChannelDesc(int32_t hChannel) const;
    // Sends a copy of the packet with its length word filled in. False, and
    // nothing sent, when the table has no such handle. Packets of one channel
    // go out whole and in call order.
    bool SendMsg(int32_t hChannel, const QvNwkPacket& pMsg);
    bool SendAck(int32_t hChannel, const QvNwkPacket& pAck);
    // Copies id, token, user id and character id of the request into `pAck`
    // and sends it on the request's channel (GetPacketChannelID).
    bool SendAck(const QvNwkPacket& pRequest, QvNwkPacket& pAck);
    // Gives the request the next token (written into `pRequest`, readable with
    // GetPacketToken afterwards), keeps a copy pending under it, then sends.
    // False, with no token taken and nothing kept, for an unknown handle.
    // A message sent this way keeps its token -1 and is kept under -1,
    // replacing the previous such entry.
    bool SendRequest(int32_t hChannel, QvNwkPacket& pRequest);
    // Sends a request and blocks the calling thread until its acknowledgement
    // arrives (true, `pAck` filled; no event is reported for it) or the time-out
    // passes (false; the pending entry is removed and `pAck` becomes an
    // acknowledgement with result 1, the request's id and token, ChannelID
    // hChannel). False at once for an unknown handle, `pAck` untouched.
    // Never call it from the event sink.
    bool SendSynRequest(int32_t hChannel, QvNwkPacket& pRequest, QvNwkPacket& pAck,
                        std::chrono::milliseconds timeout);

    // --- pending requests ---
    // Acknowledgements take their request out of this table on the socket
    // thread (whatever their result) and carry it in NetworkEvent::Request.
    // A closed channel's pending requests are dropped with it.
    [[nodiscard]] bool ExistSendRequest(int32_t tokenID) const;
    [[nodiscard]] std::size_t PendingRequestCount() const;
    // Takes the entry out; null when there is none.
    std::optional<QvNwkPacket> RemoveSendRequest(int32_t tokenID);

    // Established channels in the table.
    [[nodiscard]] std::size_t ChannelCount() const;
    // Memory every channel's frame cutter holds now (what maxBufferedBytes bounds).
    [[nodiscard]] std::size_t BufferedBytes() const;

private:
    std::shared_ptr<detail::NetworkCore> impl_;
};

}  // namespace arpg::transport
