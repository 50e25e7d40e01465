/*
 * Runs TCP connections on one or two asio threads and turns their byte streams into network
 * events. A Connecter or Listener makes a Channel, which waits in tmpChannels for its handshake
 * and then moves to channels, where senders find it by handle. Received bytes go through the
 * channel's FrameCutter to Deliver, which emits an event or wakes the thread waiting in
 * SendSynRequest. Receives, timers and the final close run on a strand; tables and send queues
 * shared with calling threads have their own locks. Dispose unlists a channel at once and leaves
 * the rest to its strand.
 */
#include "net/transport/QvNetworkManager.h"

#include <sys/socket.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <shared_mutex>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

// asio orders its handlers with atomic_thread_fence, which GCC's thread
// sanitizer build reports as unsupported (-Wtsan); the mutexes the sanitizer
// does see order the same handlers.
#if defined(__SANITIZE_THREAD__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wtsan"
#endif
#include <asio.hpp>

#include "net/transport/FrameCutter.h"
#include "platform/runtime/Log.h"

namespace arpg::transport {

namespace {

using asio::ip::tcp;

// Each receive reads into a fixed buffer of this size; the frame cutter
// gathers what spans several receives.
constexpr std::size_t kReceiveBufferSize = 10240;
// The id Start puts on the client's first packet and Handshake demands of the first frame on
// either side.
constexpr uint32_t kHandshakeId = 1;
// Longest time a local close waits for queued packets to leave before the socket is closed anyway.
constexpr std::chrono::seconds kDrainTimeout{5};

// Wall-clock time, used for CreateTimeSec. The time-outs use steady_clock instead, which does not
// jump when the system clock is set.
int32_t NowSeconds() {
    return static_cast<int32_t>(
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count());
}

// to_v4() throws for an IPv6 address. CreateListener opens its acceptors on IPv4 endpoints, so
// accepted peers have IPv4 addresses.
QvNwkAddressIP ToAddress(const tcp::endpoint& endpoint) {
    const auto bytes = endpoint.address().to_v4().to_bytes();
    return QvNwkAddressIP(bytes[0], bytes[1], bytes[2], bytes[3]);
}

uint32_t AddressKey(const QvNwkAddressIP& address) {
    const auto& b = address.Sections;
    return uint32_t{b[0]} << 24 | uint32_t{b[1]} << 16 | uint32_t{b[2]} << 8 | uint32_t{b[3]};
}

// Copies the packet and writes its true size into the first four bytes of the copy, little-endian,
// which is the length word the peer cuts by. A packet of 300 bytes starts with 2C 01 00 00. The
// caller's packet is not changed, so a const packet can be sent.
std::vector<uint8_t> WireBytes(const QvNwkPacket& packet) {
    std::vector<uint8_t> bytes(packet.Bytes().begin(), packet.Bytes().end());
    const auto size = static_cast<uint32_t>(bytes.size());
    for (std::size_t i = 0; i < 4 && i < bytes.size(); ++i)
        bytes[i] = static_cast<uint8_t>(size >> (8 * i));
    return bytes;
}

const char* ReasonText(CloseReason reason) {
    switch (reason) {
        case CloseReason::None:
            return "none";
        case CloseReason::LocalClose:
            return "closed here";
        case CloseReason::PeerClosed:
            return "peer closed";
        case CloseReason::SocketError:
            return "socket error";
        case CloseReason::BadFrame:
            return "bad frame length";
        case CloseReason::BadHandshake:
            return "bad handshake";
        case CloseReason::HandshakeTimeout:
            return "handshake time-out";
        case CloseReason::ConnectRefused:
            return "connect refused";
        case CloseReason::Shutdown:
            return "shutdown";
        case CloseReason::IdleTimeout:
            return "idle time-out";
        case CloseReason::BufferLimit:
            return "buffer limit";
    }
    return "?";
}

}  // namespace

namespace detail {

struct Channel;
struct Connecter;
struct Listener;

// A sent request waiting for its acknowledgement. The packet is a copy, so the caller may reuse
// its own. The channel handle lets DropPendingOf find the requests of a closed channel, and
// synchronous makes Deliver hand the answer to SendSynRequest instead of the event sink.
struct PendingRequest {
    QvNwkPacket request;
    int32_t channel = 0;
    bool synchronous = false;
};

// The state shared by the manager, its channels, connecters and listeners, which refer to it by
// plain reference. Locks nest in one direction: channelsLock is taken before pendingLock or a
// channel's sendLock, and not while either is held. Keep that order, because sending holds
// channelsLock across both.
struct NetworkCore {
    NetworkCore(NetworkEventSink s, QvNetworkManagerOptions o) : sink(std::move(s)), options(o) {}

    void Emit(NetworkEvent&& evt);
    void AddChannel(const std::shared_ptr<Channel>& channel);
    std::shared_ptr<Channel> RemoveChannel(int32_t handle);
    void AddTmpChannel(const std::shared_ptr<Channel>& channel);
    void RemoveTmpChannel(int32_t handle);
    std::shared_ptr<Channel> FindAnyChannel(int32_t handle);
    void DropPendingOf(int32_t handle);
    std::optional<PendingRequest> TakePending(int32_t token);
    void DeliverSyncAck(int32_t token, QvNwkPacket ack);
    void ForgetConnecter(int32_t id);
    bool Send(int32_t handle, const QvNwkPacket& packet);
    bool SendRequest(int32_t handle, QvNwkPacket& request, bool synchronous);
    // The listening side's limits (QvNetworkManagerOptions).
    bool AdmitConnection(uint32_t address);
    void ForgetConnection(uint32_t address);
    bool TakeBuffered(std::size_t bytes);
    void GiveBuffered(std::size_t bytes);

    // Declared first so that it is destroyed last: sockets and timers in
    // handlers it still holds are released while it shuts down.
    asio::io_context io;
    // Keeps io.run() from returning while there is no handler to run, for example before the first
    // connecter or listener is made.
    std::optional<asio::executor_work_guard<asio::io_context::executor_type>> work;
    std::vector<std::thread> threads;
    NetworkEventSink sink;
    QvNetworkManagerOptions options;
    // Set first by the destructor. From then on Emit drops events, and connecters and listeners
    // start no new work.
    std::atomic<bool> stopping{false};

    mutable std::shared_mutex channelsLock;
    // Channels past their handshake, by handle. Sends look up here under a shared lock; adding and
    // removing take the lock exclusively.
    std::unordered_map<int32_t, std::shared_ptr<Channel>> channels;
    std::mutex tmpLock;
    // Channels still waiting for their handshake. Send does not look here, so nobody can send by
    // handle before the handshake is done.
    std::vector<std::shared_ptr<Channel>> tmpChannels;
    mutable std::mutex pendingLock;
    std::unordered_map<int32_t, PendingRequest> pending;
    std::mutex acksLock;
    std::condition_variable acksArrived;
    // Acknowledgements of synchronous requests, by token, between their arrival on a socket thread
    // and their pick-up by the waiting caller.
    std::unordered_map<int32_t, QvNwkPacket> recvAcks;
    std::mutex connectersLock;
    std::unordered_map<int32_t, std::shared_ptr<Connecter>> connecters;
    std::mutex listenersLock;
    std::unordered_map<int32_t, std::shared_ptr<Listener>> listeners;

    std::mutex admittedLock;
    int32_t admittedCount = 0;
    // Holds an entry only for addresses with at least one admitted connection, so it does not grow
    // with addresses that have gone or were refused.
    std::unordered_map<uint32_t, int32_t> admittedPerAddress;
    // The sum of the channels' bufferedShare, kept in an atomic because channels on different
    // strands change it at the same time.
    std::atomic<std::size_t> bufferedBytes{0};

    // Ids are taken by pre-increment, so the first is 1 and 0 stays free to mean no channel or no
    // connecter in event reports.
    std::atomic<int32_t> lastChannelId{0};
    std::atomic<int32_t> lastTokenId{0};
    std::atomic<int32_t> lastConnecterId{0};
};

using Impl = NetworkCore;

// One TCP connection. Its socket, timer and cutter are touched only on its
// executor (a strand); Enqueue and Dispose may be called from any thread.
struct Channel : std::enable_shared_from_this<Channel> {
    Channel(Impl& owner, tcp::socket s)
        : impl(owner), socket(std::move(s)), handshakeTimer(socket.get_executor()) {}

    void ArmIdleTimer(std::chrono::steady_clock::duration wait);
    bool TakeRoomFor(std::span<const uint8_t> bytes);
    void SettleBuffered();

    void Start();
    void StartRead();
    void OnRead(const asio::error_code& ec, std::size_t n);
    bool Handshake(QvNwkPacket& frame);
    void Deliver(QvNwkPacket& frame);
    void Enqueue(std::vector<uint8_t> bytes);
    void WriteNext();
    void Dispose(CloseReason reason);
    void FinishOrDrain(CloseReason reason);
    void Finish(CloseReason reason);
    ConnectEventInfo Info(CloseReason reason) const;

    Impl& impl;
    tcp::socket socket;
    // One timer for three waits that follow each other: the handshake time-out, the idle check and
    // the drain limit. Setting a new expiry cancels the wait before it, whose handler then gets an
    // error and does nothing.
    asio::steady_timer handshakeTimer;
    QvNwkChannelDesc desc;
    // CPS_UNINIT until the handshake frame is accepted, then CPS_HASINIT. Finish uses it to tell a
    // lost connection from one that never came up. Atomic because GetChannelDesc reads it from
    // other threads.
    std::atomic<int32_t> state{CPS_UNINIT};
    std::atomic<bool> disposed{false};
    // Set only for outgoing channels. The connecter refers back by handle and not by pointer, so
    // the two do not keep each other alive.
    std::shared_ptr<Connecter> connecter;
    FrameCutter cutter;
    std::size_t bufferedShare = 0;  // executor only: cutter memory counted in impl.bufferedBytes
    std::chrono::steady_clock::time_point lastFrame;  // executor only
    // Set for an accepted channel counted against the connection limits.
    std::optional<uint32_t> admittedAddress;
    std::array<uint8_t, kReceiveBufferSize> recvBuf{};

    std::mutex sendLock;
    std::deque<std::vector<uint8_t>> sendQueue;
    // Under sendLock. True from the moment a packet is queued until WriteNext finds the queue
    // empty. While it is true Enqueue must not send directly, or its bytes would overtake the
    // queued ones.
    bool writing = false;
    // A local close waits for the packets already handed over: set while they drain.
    bool draining = false;
    CloseReason drainReason = CloseReason::None;
    bool finished = false;      // executor only
    bool socketClosed = false;  // under sendLock: the descriptor may be gone or reused
};

// One outgoing connection and, when asked, its reconnections. Its socket and
// attempt count are touched only on its strand.
struct Connecter : std::enable_shared_from_this<Connecter> {
    Connecter(Impl& owner, int32_t connecterId, QvNwkConnecterDesc d, tcp::endpoint ep, bool reconnecting)
        : impl(owner),
          id(connecterId),
          desc(std::move(d)),
          endpoint(ep),
          reconnect(reconnecting),
          strand(asio::make_strand(owner.io)) {}

    void Start();
    void BeginAttempt();
    void OnConnect(const asio::error_code& ec);
    void OnChannelGone(bool wasEstablished);

    Impl& impl;
    const int32_t id;
    const QvNwkConnecterDesc desc;
    const tcp::endpoint endpoint;
    std::atomic<bool> reconnect;
    std::atomic<bool> closed{false};
    // The last channel this connecter made, 0 before the first. CloseConnecter uses it to find the
    // channel to close.
    std::atomic<int32_t> channelHandle{0};
    asio::strand<asio::io_context::executor_type> strand;
    // Made anew for each attempt and moved into the Channel on success, so it is empty while a
    // channel is up.
    std::optional<tcp::socket> socket;
    // Failed attempts in a row; a successful connect sets it back to 0.
    int32_t failures = 0;
};

// One listening port; its acceptor is touched only on its strand.
struct Listener : std::enable_shared_from_this<Listener> {
    Listener(Impl& owner, QvNwkListenerDesc d)
        : impl(owner), desc(std::move(d)), strand(asio::make_strand(owner.io)), acceptor(strand) {}

    void Accept();

    Impl& impl;
    const QvNwkListenerDesc desc;
    asio::strand<asio::io_context::executor_type> strand;
    tcp::acceptor acceptor;
    // The port really bound, which differs from the descriptor's when that asks for port 0.
    int32_t port = 0;
    std::atomic<bool> closed{false};
};

// ---------------------------------------------------------------- Impl

void Impl::Emit(NetworkEvent&& evt) {
    if (stopping.load()) return;
    // An exception leaving here would cut short the handler that reports: OnRead would not post
    // its next receive, and Finish would not tell the connecter that its channel is gone. The
    // event is lost but the connection's own bookkeeping goes on.
    try {
        sink(std::move(evt));
    } catch (const std::exception& e) {
        runtime::LogError("Network event sink failed: {}", e.what());
    }
}

void Impl::AddChannel(const std::shared_ptr<Channel>& channel) {
    std::unique_lock lock(channelsLock);
    channels[channel->desc.hChannel] = channel;
}

// Finding and erasing happen under one exclusive lock, so of two threads closing the same handle
// only one gets the channel and the other gets null. The returned pointer keeps the channel alive
// for the caller.
std::shared_ptr<Channel> Impl::RemoveChannel(int32_t handle) {
    std::unique_lock lock(channelsLock);
    const auto it = channels.find(handle);
    if (it == channels.end()) return nullptr;
    auto channel = std::move(it->second);
    channels.erase(it);
    return channel;
}

void Impl::AddTmpChannel(const std::shared_ptr<Channel>& channel) {
    std::lock_guard lock(tmpLock);
    tmpChannels.push_back(channel);
}

void Impl::RemoveTmpChannel(int32_t handle) {
    std::lock_guard lock(tmpLock);
    for (auto it = tmpChannels.begin(); it != tmpChannels.end(); ++it) {
        if ((*it)->desc.hChannel == handle) {
            tmpChannels.erase(it);
            return;
        }
    }
}

std::shared_ptr<Channel> Impl::FindAnyChannel(int32_t handle) {
    {
        std::shared_lock lock(channelsLock);
        const auto it = channels.find(handle);
        if (it != channels.end()) return it->second;
    }
    // Taken after channelsLock has been released, so the two table locks are never held together
    // here.
    std::lock_guard lock(tmpLock);
    for (const auto& channel : tmpChannels) {
        if (channel->desc.hChannel == handle) return channel;
    }
    return nullptr;
}

void Impl::DropPendingOf(int32_t handle) {
    std::lock_guard lock(pendingLock);
    std::erase_if(pending, [handle](const auto& entry) { return entry.second.channel == handle; });
}

// Looks up and removes in one step, so a token is answered at most once. A second acknowledgement
// with the same token finds nothing, and Deliver drops it.
std::optional<PendingRequest> Impl::TakePending(int32_t token) {
    std::lock_guard lock(pendingLock);
    const auto it = pending.find(token);
    if (it == pending.end()) return std::nullopt;
    PendingRequest entry = std::move(it->second);
    pending.erase(it);
    return entry;
}

void Impl::DeliverSyncAck(int32_t token, QvNwkPacket ack) {
    {
        std::lock_guard lock(acksLock);
        recvAcks.insert_or_assign(token, std::move(ack));
    }
    // All waiters are woken because they share one condition variable but wait for different
    // tokens; waking a single one could pick a thread whose answer has not come.
    acksArrived.notify_all();
}

void Impl::ForgetConnecter(int32_t id) {
    std::lock_guard lock(connectersLock);
    connecters.erase(id);
}

// The bytes are handed to the channel while the table's read lock is held, so
// a channel being closed never takes a packet after its removal.
bool Impl::Send(int32_t handle, const QvNwkPacket& packet) {
    std::shared_lock lock(channelsLock);
    const auto it = channels.find(handle);
    if (it == channels.end()) return false;
    it->second->Enqueue(WireBytes(packet));
    // True means that a listed channel was found and given the bytes, not that the peer has
    // received them. A later send failure shows up as the channel's Disconnect event.
    return true;
}

bool Impl::SendRequest(int32_t handle, QvNwkPacket& request, bool synchronous) {
    // Held until the request is stored and queued. Dispose removes the channel under the exclusive
    // lock and only then drops its pending requests, so an entry stored here is either swept by
    // that drop or never made because the handle is already gone.
    std::shared_lock lock(channelsLock);
    const auto it = channels.find(handle);
    if (it == channels.end()) return false;
    // Written into the caller's packet, which is how SendSynRequest learns the token it has to
    // wait for.
    request.SetPacketToken(++lastTokenId);
    request.SetPacketRealSize();
    // Stored before the bytes leave, so the acknowledgement always finds it.
    {
        std::lock_guard pendingGuard(pendingLock);
        pending.insert_or_assign(request.GetPacketToken(), PendingRequest{request, handle, synchronous});
    }
    it->second->Enqueue(WireBytes(request));
    return true;
}

bool Impl::AdmitConnection(uint32_t address) {
    std::lock_guard lock(admittedLock);
    // Creates a zero entry for a new address. If the connection is then refused, that entry is
    // erased again. With a limit of 2 per address, the third connection is refused and the entry
    // stays at 2. A limit of 0 or less is not applied.
    int32_t& fromAddress = admittedPerAddress[address];
    if ((options.maxConnections > 0 && admittedCount >= options.maxConnections) ||
        (options.maxConnectionsPerAddress > 0 && fromAddress >= options.maxConnectionsPerAddress)) {
        if (fromAddress == 0) admittedPerAddress.erase(address);
        return false;
    }
    ++admittedCount;
    ++fromAddress;
    return true;
}

// Gives back one place taken by AdmitConnection and must be called once for each admission. An
// address with two connections goes to 1 and keeps its entry; at 0 the entry is erased.
void Impl::ForgetConnection(uint32_t address) {
    std::lock_guard lock(admittedLock);
    --admittedCount;
    if (const auto it = admittedPerAddress.find(address);
        it != admittedPerAddress.end() && --it->second <= 0) {
        admittedPerAddress.erase(it);
    }
}

bool Impl::TakeBuffered(std::size_t bytes) {
    // A failed exchange reloads now, so the limit is tested again on the fresh total. With a limit
    // of 100 and 90 held, two channels asking for 8 each cannot both pass: one makes it 98, and
    // the other then sees 106 and is refused.
    std::size_t now = bufferedBytes.load();
    do {
        if (options.maxBufferedBytes > 0 && now + bytes > options.maxBufferedBytes) return false;
    } while (!bufferedBytes.compare_exchange_weak(now, now + bytes));
    return true;
}

void Impl::GiveBuffered(std::size_t bytes) {
    bufferedBytes.fetch_sub(bytes);
}

// ---------------------------------------------------------------- Channel

ConnectEventInfo Channel::Info(CloseReason reason) const {
    ConnectEventInfo info;
    info.Result = static_cast<int32_t>(reason);
    info.HandleChannel = desc.hChannel;
    info.LocalType = desc.LocalType;
    info.LocalID = desc.LocalID;
    info.RemoteType = desc.RemoteType;
    info.RemoteID = desc.RemoteID;
    info.IP = desc.Remote.GetIP();
    info.ConnecterID = desc.ConnectorID;
    return info;
}

// On the channel's executor: listed as awaiting its handshake, first receive
// posted, the client's handshake sent, the handshake time-out armed.
void Channel::Start() {
    impl.AddTmpChannel(shared_from_this());
    // Start runs on the channel's strand, so the completion of this receive cannot run before
    // Start returns. The handshake is therefore handled only after the timer below has been armed.
    StartRead();
    if (desc.IsClient) {
        QvNwkPacket hello(NPT_MESSAGE);
        hello.SetPacketID(kHandshakeId);
        hello.Write(desc.LocalType);
        hello.Write(desc.LocalID);
        Enqueue(WireBytes(hello));
    }
    handshakeTimer.expires_after(impl.options.handshakeTimeout);
    handshakeTimer.async_wait([self = shared_from_this()](const asio::error_code& ec) {
        // Cancelling a timer does not recall a handler that is already queued with no error, so
        // the state is tested too. Otherwise a handshake arriving just at the time-out could still
        // be followed by a close.
        if (ec || self->disposed.load() || self->state.load() != CPS_UNINIT) return;
        runtime::LogError("Channel {} ({}): no handshake within {} ms; closing", self->desc.hChannel,
                          self->desc.Remote.GetIP(), self->impl.options.handshakeTimeout.count());
        self->Dispose(CloseReason::HandshakeTimeout);
    });
}

void Channel::StartRead() {
    // One receive is outstanding at a time, because each overwrites recvBuf. OnRead posts the next
    // one after the cutter has copied the bytes. The pointer in the handler keeps the channel, and
    // with it the buffer, alive until completion.
    socket.async_read_some(
        asio::buffer(recvBuf),
        [self = shared_from_this()](const asio::error_code& ec, std::size_t n) { self->OnRead(ec, n); });
}

void Channel::OnRead(const asio::error_code& ec, std::size_t n) {
    if (disposed.load()) return;
    if (ec == asio::error::operation_aborted) return;
    if (ec == asio::error::eof) {
        if (cutter.Buffered() > 0) {
            runtime::LogWarn("Channel {} ({}): peer closed in the middle of a frame ({} bytes buffered)",
                             desc.hChannel, desc.Remote.GetIP(), cutter.Buffered());
        }
        Dispose(CloseReason::PeerClosed);
        return;
    }
    if (ec) {
        runtime::LogWarn("Channel {} ({}): receive failed: {}", desc.hChannel, desc.Remote.GetIP(),
                         ec.message());
        Dispose(CloseReason::SocketError);
        return;
    }
    // The room is counted before Append allocates it, so a channel that would pass the limit is
    // closed without its cutter having grown.
    if (!TakeRoomFor(std::span<const uint8_t>(recvBuf.data(), n))) {
        runtime::LogWarn(
            "Channel {} ({}): its unfinished frame would take the bytes held for all channels past {}; "
            "closing",
            desc.hChannel, desc.Remote.GetIP(), impl.options.maxBufferedBytes);
        Dispose(CloseReason::BufferLimit);
        return;
    }
    cutter.Append(std::span<const uint8_t>(recvBuf.data(), n));
    // Frames behind the handshake frame in the same receive are cut like any
    // other: the peer may send its first messages right behind its reply.
    while (!disposed.load()) {
        QvNwkPacket frame;
        const FrameCutter::Status status = cutter.Next(frame);
        if (status == FrameCutter::Status::NeedMore) break;
        if (status == FrameCutter::Status::Invalid) {
            runtime::LogError(
                "Channel {} ({}): frame length {} is outside {}..{} bytes for its kind; closing",
                desc.hChannel, desc.Remote.GetIP(), cutter.InvalidLength(), FrameCutter::kMinFrameSize,
                FrameCutter::kMaxFrameSize);
            Dispose(CloseReason::BadFrame);
            return;
        }
        // Stamped before the kind is looked at, so a whole frame of unknown kind also counts as a
        // sign of life for the idle check. Bytes of an unfinished frame do not.
        lastFrame = std::chrono::steady_clock::now();
        if (!IsKnownPacketType(frame.GetPacketType())) {
            runtime::LogWarn("Channel {} ({}): dropped frame 0x{:08X} of unknown kind 0x{:02X}",
                             desc.hChannel, desc.Remote.GetIP(), frame.GetPacketID(), frame.GetPacketType());
            continue;
        }
        if (state.load() == CPS_UNINIT) {
            // A false result means that Handshake has already disposed the channel. Leaving
            // without SettleBuffered is fine on this path, since Finish settles the count.
            if (!Handshake(frame)) return;
            continue;
        }
        Deliver(frame);
    }
    SettleBuffered();
    if (!disposed.load()) StartRead();
}

// Counts what the cutter will hold once `bytes` are appended; false when that
// would pass the limit over all channels.
bool Channel::TakeRoomFor(std::span<const uint8_t> bytes) {
    // Only growth is counted here: with a share of 16384 and 65536 needed, 49152 more are asked
    // for. A refusal leaves bufferedShare alone, so it still matches what has been added to the
    // total. Giving memory back is left to SettleBuffered.
    const std::size_t after = cutter.HeldAfterAppend(bytes);
    if (after <= bufferedShare) return true;
    if (!impl.TakeBuffered(after - bufferedShare)) return false;
    bufferedShare = after;
    return true;
}

// After a cut the cutter may have given memory back.
void Channel::SettleBuffered() {
    // The share is set to the cutter's real capacity, which can also be above the requested size
    // because a vector may reserve more than it was asked for. After Release the capacity is 0 and
    // the whole share goes back.
    const std::size_t held = cutter.Held();
    if (held < bufferedShare) {
        impl.GiveBuffered(bufferedShare - held);
    } else if (held > bufferedShare) {
        impl.bufferedBytes.fetch_add(held - bufferedShare);  // already held: nothing to refuse
    }
    bufferedShare = held;
}

// Frames do not touch the timer; they only stamp lastFrame, and the handler waits again for the
// time that remains. With an idle time-out of 60 s and a last frame 20 s before expiry, it re-arms
// for 40 s. The first frame, the handshake, has already set lastFrame when this is first called.
void Channel::ArmIdleTimer(std::chrono::steady_clock::duration wait) {
    handshakeTimer.expires_after(wait);
    handshakeTimer.async_wait([self = shared_from_this()](const asio::error_code& ec) {
        if (ec || self->disposed.load()) return;
        const auto idle = self->impl.options.idleTimeout;
        const auto quiet = std::chrono::steady_clock::now() - self->lastFrame;
        if (quiet < idle) {
            self->ArmIdleTimer(idle - quiet);
            return;
        }
        runtime::LogWarn("Channel {} ({}): no frame for {} ms; closing", self->desc.hChannel,
                         self->desc.Remote.GetIP(), idle.count());
        self->Dispose(CloseReason::IdleTimeout);
    });
}

// Handles the first frame of a known kind. Returns false only after disposing the channel, so the
// caller must stop cutting then.
bool Channel::Handshake(QvNwkPacket& frame) {
    if (frame.GetPacketID() != kHandshakeId) {
        runtime::LogError("Channel {} ({}): first frame has id {}, not the handshake; closing", desc.hChannel,
                          desc.Remote.GetIP(), frame.GetPacketID());
        Dispose(CloseReason::BadHandshake);
        return false;
    }
    if (!desc.IsClient) {
        // The accepting side learns who the peer is from the two values Start writes, in the same
        // order. A payload too short for them reads as 0. The connecting side keeps the remote
        // type and id from its descriptor.
        desc.RemoteType = frame.ReadUInt32();
        desc.RemoteID = frame.ReadUInt32();
    }
    // From here a handshake time-out handler that is already queued finds the state changed and
    // returns.
    state.exchange(CPS_HASINIT);
    handshakeTimer.cancel();
    // Only accepted channels are watched for silence, and only with a time-out above 0. This
    // reuses the timer that the handshake no longer needs.
    if (!desc.IsClient && impl.options.idleTimeout.count() > 0) ArmIdleTimer(impl.options.idleTimeout);
    if (!desc.IsClient) {
        // Its own write: nothing else of ours goes out before it.
        QvNwkPacket reply(NPT_MESSAGE);
        reply.SetPacketID(kHandshakeId);
        reply.Write(uint32_t{0});
        Enqueue(WireBytes(reply));
    }
    impl.RemoveTmpChannel(desc.hChannel);
    // Listed after the reply has been handed over, because from here on other threads can send by
    // handle and could get ahead of it. Listed before the Connect event, so whoever handles that
    // event can send on the channel at once.
    impl.AddChannel(shared_from_this());
    runtime::LogInfo(
        "On connected, ChannelID:{0}, LocalType:{1}, LocalID:{2}, RemoteType:{3}, RemoteID:{4}, RemoteIP:{5}",
        desc.hChannel, desc.LocalType, desc.LocalID, desc.RemoteType, desc.RemoteID, desc.Remote.GetIP());
    NetworkEvent evt;
    evt.Type = NetworkEventType::Connect;
    evt.Info = Info(CloseReason::None);
    impl.Emit(std::move(evt));
    return true;
}

void Channel::Deliver(QvNwkPacket& frame) {
    // Stamps the frame with the channel it came from. The SendAck overload that takes a request
    // reads the channel id back from it to find the way to the peer.
    frame.SetPacketChannelID(desc.hChannel);
    frame.SetRemoteType(desc.RemoteType);
    frame.SetRemoteID(desc.RemoteID);
    frame.SetRemoteIP(desc.Remote);
    NetworkEvent evt;
    if (frame.GetPacketType() == NPT_ACK) {
        const int32_t token = frame.GetPacketToken();
        auto entry = impl.TakePending(token);
        if (!entry) {
            runtime::LogWarn(
                "Channel {}: acknowledgement {} with token {} matches no pending request; dropped",
                desc.hChannel, frame.GetPacketID(), token);
            return;
        }
        if (entry->synchronous) {
            // Ends here without an event: the answer belongs to the thread blocked in
            // SendSynRequest, and the stored request copy is dropped.
            impl.DeliverSyncAck(token, std::move(frame));
            return;
        }
        (void)entry->request.SetReadOffset(QvNwkPacket::_DataPos);
        evt.Request = std::move(entry->request);
    }
    evt.Type = NetworkEventType::PacketRecieve;
    evt.Packet = std::move(frame);
    impl.Emit(std::move(evt));
}

// Nothing in flight: the bytes go to the kernel at once from the calling thread
// (no hand-over to a socket thread); whatever the kernel does not take, and
// everything sent while a write is in flight, is queued for the executor.
void Channel::Enqueue(std::vector<uint8_t> bytes) {
    std::lock_guard lock(sendLock);
    // socketClosed is tested under sendLock, the lock Finish holds while it closes, so the native
    // handle used below still belongs to this socket.
    if (disposed.load() || socketClosed) return;
    if (!writing) {
        // MSG_DONTWAIT keeps the call from blocking, since the caller may hold the channel table's
        // lock. MSG_NOSIGNAL turns a write to a closed connection into an error result instead of
        // a SIGPIPE, which by default ends the process.
        const ssize_t sent =
            ::send(socket.native_handle(), bytes.data(), bytes.size(), MSG_DONTWAIT | MSG_NOSIGNAL);
        if (sent == static_cast<ssize_t>(bytes.size())) return;
        // A full send buffer or an interrupted call is no failure: nothing was sent, and the whole
        // packet falls through to the queue.
        if (sent < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) {
            // Saved now because the posted handler runs later, when errno may hold something else
            // or belong to another thread.
            const int error = errno;
            // The caller may hold the table's read lock: dispose from the executor.
            asio::post(socket.get_executor(), [self = shared_from_this(), error] {
                if (!self->disposed.load()) {
                    runtime::LogWarn("Channel {} ({}): send failed: {}", self->desc.hChannel,
                                     self->desc.Remote.GetIP(), std::strerror(error));
                }
                self->Dispose(CloseReason::SocketError);
            });
            return;
        }
        // Keeps the part the kernel did not take: of 1000 bytes with 300 sent, 700 are queued.
        // They go to the front of an empty queue, so the rest of this packet leaves before the
        // next one starts.
        if (sent > 0) bytes.erase(bytes.begin(), bytes.begin() + sent);
    }
    sendQueue.push_back(std::move(bytes));
    if (writing) return;
    writing = true;
    asio::post(socket.get_executor(), [self = shared_from_this()] { self->WriteNext(); });
}

// One packet per write, in queue order, so packets never interleave.
void Channel::WriteNext() {
    const std::vector<uint8_t>* front = nullptr;
    {
        std::lock_guard lock(sendLock);
        // The test for an empty queue and the clearing of writing share one lock with Enqueue. A
        // packet is therefore either queued in time to be seen here, or its sender finds writing
        // false and sends it directly; none is left in the queue with nobody writing.
        if (sendQueue.empty()) {
            writing = false;
            if (!draining) return;
        } else {
            front = &sendQueue.front();  // stays valid: only this executor pops
        }
    }
    if (front == nullptr) {
        // The queue has run dry during a local close, so the close that was put off can now
        // complete.
        Finish(drainReason);
        return;
    }
    asio::async_write(socket, asio::buffer(*front),
                      [self = shared_from_this()](const asio::error_code& ec, std::size_t) {
                          if (ec) {
                              bool drained = false;
                              {
                                  std::lock_guard lock(self->sendLock);
                                  self->sendQueue.clear();
                                  self->writing = false;
                                  drained = self->draining;
                              }
                              // While draining, the channel is already disposed and another
                              // Dispose would do nothing, so the close is completed directly.
                              if (drained) {
                                  self->Finish(self->drainReason);
                                  return;
                              }
                              if (!self->disposed.load() && ec != asio::error::operation_aborted) {
                                  runtime::LogWarn("Channel {} ({}): send failed: {}", self->desc.hChannel,
                                                   self->desc.Remote.GetIP(), ec.message());
                              }
                              self->Dispose(CloseReason::SocketError);
                              return;
                          }
                          {
                              std::lock_guard lock(self->sendLock);
                              // Removed only after the whole packet is written, because the write
                              // refers to the vector's own storage and does not copy it.
                              self->sendQueue.pop_front();
                          }
                          self->WriteNext();
                      });
}

// Any thread, any number of times; only the first call acts. The table entry
// goes at once (so sends and CloseChannel see it gone); the socket is closed
// and the report made on the channel's executor, after any frame being
// delivered there.
void Channel::Dispose(CloseReason reason) {
    if (disposed.exchange(true)) return;
    // Both tables are tried, since a channel can close before or after its handshake, and a handle
    // that is not there is ignored. The pending requests go last: once the channel is unlisted,
    // SendRequest can add no more for it.
    impl.RemoveChannel(desc.hChannel);
    impl.RemoveTmpChannel(desc.hChannel);
    impl.DropPendingOf(desc.hChannel);
    asio::post(socket.get_executor(), [self = shared_from_this(), reason] { self->FinishOrDrain(reason); });
}

// A local close lets the packets already sent go out first, so a last message
// before CloseChannel is not lost; a failure closes at once.
void Channel::FinishOrDrain(CloseReason reason) {
    bool drain = false;
    {
        std::lock_guard lock(sendLock);
        // If no write is in progress, the kernel already has all the packets and there is nothing
        // to wait for. For other reasons the queued packets are dropped.
        if (reason == CloseReason::LocalClose && writing) {
            draining = true;
            drainReason = reason;
            drain = true;
        } else {
            sendQueue.clear();
        }
    }
    if (drain) {
        // A peer that stops reading cannot hold the close up for long.
        handshakeTimer.expires_after(kDrainTimeout);
        handshakeTimer.async_wait([self = shared_from_this(), reason](const asio::error_code& ec) {
            // The drain may end by itself at about the same moment; the finished flag makes the
            // later of the two calls do nothing.
            if (!ec) self->Finish(reason);
        });
        return;
    }
    Finish(reason);
}

void Channel::Finish(CloseReason reason) {
    // Runs on the channel's executor and can be reached from a plain close, the end of a drain, a
    // failed write and the drain timer. The flag lets one of them through, so the connection's
    // place and memory are given back once and one report at most is made.
    if (finished) return;
    finished = true;
    handshakeTimer.cancel();
    // Released before settling, so that the cutter holds nothing and the channel's full share
    // leaves the common total.
    cutter.Release();
    SettleBuffered();
    if (admittedAddress) impl.ForgetConnection(*admittedAddress);
    admittedAddress.reset();
    {
        // Closing under sendLock waits for an Enqueue that is inside send() on this descriptor and
        // makes later ones stop at socketClosed.
        std::lock_guard lock(sendLock);
        asio::error_code ignored;
        socket.shutdown(tcp::socket::shutdown_both, ignored);
        socket.close(ignored);
        socketClosed = true;
        sendQueue.clear();
    }
    // Chooses the report: Disconnect for a channel that had its handshake, ConnectFailed for an
    // outgoing one that had not. An accepted channel that fails before its handshake is not
    // reported, and neither is an outgoing one whose connecter was closed in the meantime.
    const bool established = state.load() == CPS_HASINIT;
    if (established) {
        runtime::LogInfo(
            "On disConnected, ChannelID:{0}, LocalType:{1}, LocalID:{2}, RemoteType:{3}, RemoteID:{4}, "
            "RemoteIP:{5}",
            desc.hChannel, desc.LocalType, desc.LocalID, desc.RemoteType, desc.RemoteID, desc.Remote.GetIP());
        NetworkEvent evt;
        evt.Type = NetworkEventType::Disconnect;
        evt.Info = Info(reason);
        impl.Emit(std::move(evt));
    } else if (connecter && !connecter->closed.load()) {
        // The connection never came up: to the connecting side this is a
        // failed connect, not a disconnection.
        runtime::LogWarn("Channel {} ({}): closed before its handshake ({})", desc.hChannel,
                         desc.Remote.GetIP(), ReasonText(reason));
        NetworkEvent evt;
        evt.Type = NetworkEventType::ConnectFailed;
        evt.Info = Info(reason);
        impl.Emit(std::move(evt));
    }
    // Comes after the report, so the events of a new connection follow the Disconnect of the old
    // one.
    if (connecter) connecter->OnChannelGone(established);
}

// ---------------------------------------------------------------- Connecter

void Connecter::Start() {
    // Posted because the caller is on its own thread, while failures and socket belong to the
    // strand.
    asio::post(strand, [self = shared_from_this()] {
        self->failures = 0;
        self->BeginAttempt();
    });
}

void Connecter::BeginAttempt() {
    if (closed.load() || impl.stopping.load()) return;
    // Replaces the socket of the attempt before. It is built on the connecter's strand, so
    // OnConnect runs there, and a channel made from this socket keeps the same strand.
    // CloseConnecter and OnChannelGone rely on that.
    socket.emplace(strand);
    socket->async_connect(endpoint,
                          [self = shared_from_this()](const asio::error_code& ec) { self->OnConnect(ec); });
}

void Connecter::OnConnect(const asio::error_code& ec) {
    // The connecter may have been closed while the connect was under way. Even a connection that
    // succeeded is then closed without making a channel.
    if (closed.load() || impl.stopping.load()) {
        asio::error_code ignored;
        if (socket) socket->close(ignored);
        return;
    }
    if (ec) {
        ++failures;
        // With connectAttempts at 3, the first and second failures try again at once and the third
        // reports ConnectFailed. The same count applies to a reconnection, so a reconnecting
        // connecter also ends when a whole round of attempts fails.
        if (failures < impl.options.connectAttempts) {
            runtime::LogWarn("Reconnect, IP:{0}!", fmt::format("{}:{}", desc.m_IP, desc.m_Port));
            BeginAttempt();
            return;
        }
        failures = 0;
        runtime::LogWarn("Connect to {}:{} failed: {}", desc.m_IP, desc.m_Port, ec.message());
        NetworkEvent evt;
        evt.Type = NetworkEventType::ConnectFailed;
        evt.Info.Result = static_cast<int32_t>(CloseReason::ConnectRefused);
        evt.Info.LocalType = desc.m_LocalType;
        evt.Info.LocalID = desc.m_LocalID;
        evt.Info.RemoteType = desc.m_RemoteType;
        evt.Info.RemoteID = desc.m_RemoteID;
        evt.Info.ConnecterID = id;
        // Removed before the event goes out, so whoever handles ConnectFailed finds the connecter
        // already gone. The running handler still holds a pointer to it.
        impl.ForgetConnecter(id);
        impl.Emit(std::move(evt));
        return;
    }
    failures = 0;
    asio::error_code optionError;
    // Small packets answer each other: do not hold them back to coalesce.
    socket->set_option(tcp::no_delay(true), optionError);
    auto channel = std::make_shared<Channel>(impl, std::move(*socket));
    // With the moved-out socket gone, CloseConnecter has nothing to cancel here and reaches the
    // connection through channelHandle.
    socket.reset();
    channel->desc.hChannel = ++impl.lastChannelId;
    channel->desc.Remote = QvNwkAddressIP::Parse(desc.m_IP).value_or(QvNwkAddressIP());
    channel->desc.IsEncrypt = desc.m_IsEncrypt;
    channel->desc.LocalType = desc.m_LocalType;
    channel->desc.LocalID = desc.m_LocalID;
    // Taken from the descriptor, because the server's handshake reply is not read for its type and
    // id.
    channel->desc.RemoteType = desc.m_RemoteType;
    channel->desc.RemoteID = desc.m_RemoteID;
    channel->desc.ConnectorID = id;
    channel->desc.IsClient = true;
    channel->desc.CreateTimeSec = NowSeconds();
    channel->connecter = shared_from_this();
    channelHandle.store(channel->desc.hChannel);
    channel->Start();
}

// On the strand, after the channel's report.
void Connecter::OnChannelGone(bool wasEstablished) {
    if (closed.load() || impl.stopping.load()) return;
    // Only a connection that completed its handshake is made again. One that failed before it has
    // been reported as ConnectFailed, and the connecter is forgotten below.
    if (wasEstablished && reconnect.load()) {
        failures = 0;
        BeginAttempt();
        return;
    }
    impl.ForgetConnecter(id);
}

// ---------------------------------------------------------------- Listener

void Listener::Accept() {
    // The channel is made before the connection exists, so the new socket already lives on a
    // strand of its own and its traffic does not wait for the listener's.
    auto channel = std::make_shared<Channel>(impl, tcp::socket(asio::make_strand(impl.io)));
    acceptor.async_accept(channel->socket, [self = shared_from_this(), channel](const asio::error_code& ec) {
        // Returning without calling Accept again ends the chain of accepts, and with it the
        // handler's hold on the listener.
        if (self->closed.load() || self->impl.stopping.load()) return;
        if (ec == asio::error::operation_aborted) return;
        if (!ec) {
            asio::error_code endpointError;
            // Fails when the peer has already gone. The descriptor's default address then stands
            // in for the peer's, for the limits as well.
            const tcp::endpoint peer = channel->socket.remote_endpoint(endpointError);
            asio::error_code optionError;
            channel->socket.set_option(tcp::no_delay(true), optionError);
            if (!endpointError) channel->desc.Remote = ToAddress(peer);
            const uint32_t address = AddressKey(channel->desc.Remote);
            // Checked before the channel starts, so a refused connection gets no id, no handshake
            // and no event. Accepting goes on, since a place may come free.
            if (!self->impl.AdmitConnection(address)) {
                runtime::LogWarn(
                    "Listener {}: refused a connection from {}: at the limit of {} connections ({} per "
                    "address)",
                    self->port, channel->desc.Remote.GetIP(), self->impl.options.maxConnections,
                    self->impl.options.maxConnectionsPerAddress);
                asio::error_code ignored;
                channel->socket.close(ignored);
                self->Accept();
                return;
            }
            // Marks the channel as holding a place; Finish gives it back through this value and
            // then clears it.
            channel->admittedAddress = address;
            channel->desc.hChannel = ++self->impl.lastChannelId;
            channel->desc.IsEncrypt = self->desc.m_IsEncrypt;
            channel->desc.LocalType = self->desc.m_LocalType;
            channel->desc.LocalID = self->desc.m_LocalID;
            channel->desc.IsClient = false;
            channel->desc.CreateTimeSec = NowSeconds();
            // This handler runs on the listener's strand, while Start touches the socket and timer
            // that belong to the channel's.
            asio::dispatch(channel->socket.get_executor(), [channel] { channel->Start(); });
        } else {
            runtime::LogWarn("Accept on port {} failed: {}", self->port, ec.message());
        }
        // Also reached after a failed accept, so one error does not stop the port from listening.
        self->Accept();
    });
}

}  // namespace detail

using detail::Channel;
using detail::Connecter;
using detail::Listener;
using Impl = detail::NetworkCore;

// ---------------------------------------------------------------- manager

QvNetworkManager::QvNetworkManager(NetworkEventQueue& queue, QvNetworkManagerOptions options)
    : QvNetworkManager([&queue](NetworkEvent&& evt) { queue.Push(std::move(evt)); }, options) {}

// Starts the socket threads, so events can reach the sink as soon as something connects, on those
// threads. The constructor above keeps a reference to its queue, which must outlive the manager.
QvNetworkManager::QvNetworkManager(NetworkEventSink sink, QvNetworkManagerOptions options)
    : impl_(std::make_shared<detail::NetworkCore>(std::move(sink), options)) {
    impl_->work.emplace(impl_->io.get_executor());
    // Held to one or two threads: 0 becomes 1 and 8 becomes 2.
    const int32_t count = std::clamp(options.ioThreads, 1, 2);
    for (int32_t i = 0; i < count; ++i) {
        impl_->threads.emplace_back([impl = impl_.get()] {
            while (true) {
                try {
                    // An exception from a handler comes out of run(), which may be called again
                    // without a restart, so the loop logs it and goes on serving the other
                    // connections. A normal return means the context was stopped or has no work
                    // left.
                    impl->io.run();
                    return;
                } catch (const std::exception& e) {
                    runtime::LogError("Network thread: {}", e.what());
                }
            }
        });
    }
}

// Stops and joins the threads before touching any socket, because sockets are otherwise used only
// on their strands. Must not run on a socket thread, for example from the sink, since a thread
// cannot join itself. The stopping flag is set first, so connections closed here produce no
// events.
QvNetworkManager::~QvNetworkManager() {
    impl_->stopping.store(true);
    impl_->work.reset();
    impl_->io.stop();
    for (auto& thread : impl_->threads)
        thread.join();
    // No socket thread runs any more: sockets can be closed from here.
    std::unordered_map<int32_t, std::shared_ptr<Channel>> channels;
    {
        std::unique_lock lock(impl_->channelsLock);
        // Swapped out so that the channels are closed and destroyed without the table's lock being
        // held.
        channels.swap(impl_->channels);
    }
    for (auto& [handle, channel] : channels) {
        asio::error_code ignored;
        channel->socket.close(ignored);
    }
    {
        std::lock_guard lock(impl_->tmpLock);
        for (auto& channel : impl_->tmpChannels) {
            asio::error_code ignored;
            channel->socket.close(ignored);
            channel->connecter.reset();
        }
        impl_->tmpChannels.clear();
    }
    for (auto& [handle, channel] : channels)
        channel->connecter.reset();
    {
        std::lock_guard lock(impl_->connectersLock);
        impl_->connecters.clear();
    }
    {
        std::lock_guard lock(impl_->listenersLock);
        for (auto& [port, listener] : impl_->listeners) {
            asio::error_code ignored;
            listener->acceptor.close(ignored);
        }
        impl_->listeners.clear();
    }
}

std::optional<int32_t> QvNetworkManager::CreateConnecter(const QvNwkConnecterDesc& desc, bool isReconnect) {
    // Names are not resolved: only a numeric IPv4 address is taken, and this test is what allows
    // the result of Parse to be dereferenced below.
    if (!QvNwkAddressIP::IsNumericIPv4(desc.m_IP)) {
        runtime::LogError("Server address \"{}\" is not a numeric IPv4 address; not connecting", desc.m_IP);
        return std::nullopt;
    }
    if (desc.m_Port < 1 || desc.m_Port > 65535) {
        runtime::LogError("Server port {} of {} is outside 1..65535; not connecting", desc.m_Port, desc.m_IP);
        return std::nullopt;
    }
    const QvNwkAddressIP ip = *QvNwkAddressIP::Parse(desc.m_IP);
    const tcp::endpoint endpoint(asio::ip::address_v4(ip.Sections), static_cast<uint16_t>(desc.m_Port));
    const int32_t id = ++impl_->lastConnecterId;
    auto connecter = std::make_shared<Connecter>(*impl_, id, desc, endpoint, isReconnect);
    {
        std::lock_guard lock(impl_->connectersLock);
        // Listed before Start, so that an attempt failing at once on a socket thread finds the
        // entry it has to remove.
        impl_->connecters[id] = connecter;
    }
    connecter->Start();
    return id;
}

// Stops the attempts and closes the connection this connecter made. Gives false for an id that is
// unknown or already forgotten, as after a ConnectFailed. An established channel still reports its
// Disconnect; one without a handshake closes without an event, because closed is set.
bool QvNetworkManager::CloseConnecter(int32_t connecterId) {
    std::shared_ptr<Connecter> connecter;
    {
        std::lock_guard lock(impl_->connectersLock);
        const auto it = impl_->connecters.find(connecterId);
        if (it == impl_->connecters.end()) return false;
        connecter = std::move(it->second);
        impl_->connecters.erase(it);
    }
    connecter->reconnect.store(false);
    if (connecter->closed.exchange(true)) return false;
    // On the connecter's strand, where its connects complete and its channel
    // is made: a connect that is completing right now is either cancelled here
    // or has already made the channel this finds.
    asio::post(connecter->strand, [impl = impl_.get(), connecter] {
        asio::error_code ignored;
        if (connecter->socket) connecter->socket->close(ignored);
        const int32_t handle = connecter->channelHandle.load();
        if (handle == 0) return;
        if (auto channel = impl->FindAnyChannel(handle); channel && channel->connecter == connecter) {
            channel->Dispose(CloseReason::LocalClose);
        }
    });
    return true;
}

std::optional<int32_t> QvNetworkManager::CreateListener(const QvNwkListenerDesc& desc) {
    // Port 0 is allowed here, unlike for a connecter: the system then picks a free port.
    if (!QvNwkAddressIP::IsNumericIPv4(desc.m_IP) || desc.m_Port < 0 || desc.m_Port > 65535) {
        runtime::LogError("Can't open {}:{}! (not a numeric IPv4 address and port)", desc.m_IP, desc.m_Port);
        return std::nullopt;
    }
    const QvNwkAddressIP ip = *QvNwkAddressIP::Parse(desc.m_IP);
    const tcp::endpoint endpoint(asio::ip::address_v4(ip.Sections), static_cast<uint16_t>(desc.m_Port));
    auto listener = std::make_shared<Listener>(*impl_, desc);
    asio::error_code ec;
    listener->acceptor.open(endpoint.protocol(), ec);
    // Each step runs only if the ones before it succeeded, so ec keeps the first error for the log
    // line below.
    if (!ec) listener->acceptor.set_option(tcp::acceptor::reuse_address(true), ec);
    if (!ec) listener->acceptor.bind(endpoint, ec);
    if (!ec) listener->acceptor.listen(50, ec);
    if (ec) {
        runtime::LogError("Can't open {}:{}! ({})", desc.m_IP, desc.m_Port, ec.message());
        return std::nullopt;
    }
    // Read back from the socket so that a port picked by the system is known. This number is the
    // listener's key in the table and the one CloseListener takes.
    listener->port = listener->acceptor.local_endpoint(ec).port();
    runtime::LogInfo("Start listen {}:{}!", desc.m_IP, listener->port);
    {
        std::lock_guard lock(impl_->listenersLock);
        impl_->listeners[listener->port] = listener;
    }
    asio::post(listener->strand, [listener] { listener->Accept(); });
    return listener->port;
}

// Stops accepting on the port. Channels already accepted are separate objects and stay open.
bool QvNetworkManager::CloseListener(int32_t port) {
    std::shared_ptr<Listener> listener;
    {
        std::lock_guard lock(impl_->listenersLock);
        const auto it = impl_->listeners.find(port);
        if (it == impl_->listeners.end()) return false;
        listener = std::move(it->second);
        impl_->listeners.erase(it);
    }
    // Set before the posted close, so an accept completing in between is dropped and not followed
    // by another.
    listener->closed.store(true);
    asio::post(listener->strand, [listener] {
        asio::error_code ignored;
        listener->acceptor.close(ignored);
    });
    return true;
}

bool QvNetworkManager::CloseChannel(int32_t hChannel) {
    // Taking the channel out of the table decides who closes it: a second call for the same handle
    // gets false. A channel still waiting for its handshake is not in this table and gives false
    // as well.
    auto channel = impl_->RemoveChannel(hChannel);
    if (!channel) return false;
    channel->Dispose(CloseReason::LocalClose);
    return true;
}

std::optional<QvNwkChannelDesc> QvNetworkManager::GetChannelDesc(int32_t hChannel) const {
    std::shared_lock lock(impl_->channelsLock);
    const auto it = impl_->channels.find(hChannel);
    if (it == impl_->channels.end()) return std::nullopt;
    // Copied under the table's lock. A listed channel's descriptor no longer changes, because the
    // handshake fills it in before listing; the state is kept apart and is added to the copy.
    QvNwkChannelDesc desc = it->second->desc;
    desc.State = it->second->state.load();
    return desc;
}

bool QvNetworkManager::SendMsg(int32_t hChannel, const QvNwkPacket& pMsg) {
    return impl_->Send(hChannel, pMsg);
}

bool QvNetworkManager::SendAck(int32_t hChannel, const QvNwkPacket& pAck) {
    return impl_->Send(hChannel, pAck);
}

// Makes pAck the answer to pRequest by copying its id, token, user and character. The token is
// what the requesting side matches, and the channel comes from the stamp Deliver put on the
// request.
bool QvNetworkManager::SendAck(const QvNwkPacket& pRequest, QvNwkPacket& pAck) {
    pAck.SetPacketID(pRequest.GetPacketID());
    pAck.SetPacketToken(pRequest.GetPacketToken());
    pAck.SetPacketUserID(pRequest.GetPacketUserID());
    pAck.SetPacketCharacterID(pRequest.GetPacketCharacterID());
    return impl_->Send(pRequest.GetPacketChannelID(), pAck);
}

bool QvNetworkManager::SendRequest(int32_t hChannel, QvNwkPacket& pRequest) {
    return impl_->SendRequest(hChannel, pRequest, false);
}

bool QvNetworkManager::SendSynRequest(int32_t hChannel, QvNwkPacket& pRequest, QvNwkPacket& pAck,
                                      std::chrono::milliseconds timeout) {
    // False here means that no such channel is listed; pAck is left as it was. The wait below
    // blocks the calling thread, so it must not be a socket thread, which may be the one needed to
    // receive the answer.
    if (!impl_->SendRequest(hChannel, pRequest, true)) return false;
    const int32_t token = pRequest.GetPacketToken();
    {
        std::unique_lock lock(impl_->acksLock);
        // The table is tested before sleeping, so an answer that came between the send and this
        // line is not missed.
        if (impl_->acksArrived.wait_for(lock, timeout, [&] { return impl_->recvAcks.contains(token); })) {
            auto node = impl_->recvAcks.extract(token);
            pAck = std::move(node.mapped());
            return true;
        }
    }
    (void)impl_->TakePending(token);
    {
        // An acknowledgement that slipped in after the time-out is not wanted any more.
        std::lock_guard lock(impl_->acksLock);
        impl_->recvAcks.erase(token);
    }
    // After a time-out the caller gets a made-up acknowledgement with result 1 and the request's
    // id, token and channel, so it can be handled like a failed answer.
    pAck = QvNwkPacket(NPT_ACK);
    pAck.SetPacketResult(1);
    pAck.SetPacketID(pRequest.GetPacketID());
    pAck.SetPacketToken(token);
    pAck.SetPacketChannelID(hChannel);
    return false;
}

bool QvNetworkManager::ExistSendRequest(int32_t tokenID) const {
    std::lock_guard lock(impl_->pendingLock);
    return impl_->pending.contains(tokenID);
}

std::size_t QvNetworkManager::PendingRequestCount() const {
    std::lock_guard lock(impl_->pendingLock);
    return impl_->pending.size();
}

// Takes a request back, with its read offset at the payload. An acknowledgement arriving for it
// later matches nothing and is dropped with a warning.
std::optional<QvNwkPacket> QvNetworkManager::RemoveSendRequest(int32_t tokenID) {
    auto entry = impl_->TakePending(tokenID);
    if (!entry) return std::nullopt;
    (void)entry->request.SetReadOffset(QvNwkPacket::_DataPos);
    return std::move(entry->request);
}

// Counts channels past their handshake; those still waiting for it are not included.
std::size_t QvNetworkManager::ChannelCount() const {
    std::shared_lock lock(impl_->channelsLock);
    return impl_->channels.size();
}

std::size_t QvNetworkManager::BufferedBytes() const {
    return impl_->bufferedBytes.load();
}

}  // namespace arpg::transport
