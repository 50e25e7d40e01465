#pragma once
// Loopback helpers of the transport tests: an event log that waits with a
// deadline, a server manager that acknowledges every request, and a raw peer
// that speaks bytes directly (for hang-ups, stalls and garbage).

#include <chrono>
#include <cstdint>
#include <deque>
#include <initializer_list>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

// asio orders its handlers with atomic_thread_fence, which GCC's thread
// sanitizer build reports as unsupported (-Wtsan); the mutexes the sanitizer
// does see order the same handlers.
#if defined(__SANITIZE_THREAD__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wtsan"
#endif
#include <asio.hpp>

#include "net/transport/NetworkEventQueue.h"
#include "net/transport/QvNetworkManager.h"
#include "net/transport/QvNwkPacket.h"

namespace arpg::transport::testing {

// Long enough for a loaded CI machine; only reached when something is broken.
inline constexpr std::chrono::milliseconds kWait{10'000};

// Node types the tests use: a client of type 73 talking to a server of type 100.
inline constexpr uint32_t kClientType = 73;
inline constexpr uint32_t kServerType = 100;

class EventLog {
public:
    // The next event in push order, or null once `timeout` has passed.
    std::optional<NetworkEvent> Next(std::chrono::milliseconds timeout = kWait) {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        while (backlog_.empty()) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0) return std::nullopt;
            queue.WaitForEvents(left);
            for (auto& evt : queue.TakeAll())
                backlog_.push_back(std::move(evt));
        }
        NetworkEvent evt = std::move(backlog_.front());
        backlog_.pop_front();
        return evt;
    }
    // Events already queued, without waiting.
    std::size_t Pending() {
        for (auto& evt : queue.TakeAll())
            backlog_.push_back(std::move(evt));
        return backlog_.size();
    }

    NetworkEventQueue queue;

private:
    std::deque<NetworkEvent> backlog_;
};

// Request ids the echo server treats specially.
inline constexpr uint32_t kFailingRequest = 500;  // acknowledged with result 7
inline constexpr uint32_t kIgnoredRequest = 501;  // never acknowledged

// A listening manager that acknowledges each request on the socket thread,
// echoing its u32 payload; every event is also logged.
class EchoServer {
public:
    explicit EchoServer(QvNetworkManagerOptions options = {}) {
        manager = std::make_unique<QvNetworkManager>(
            [this](NetworkEvent&& evt) {
                if (evt.Type == NetworkEventType::PacketRecieve &&
                    evt.Packet.GetPacketType() == NPT_REQUEST &&
                    evt.Packet.GetPacketID() != kIgnoredRequest) {
                    QvNwkPacket ack(NPT_ACK);
                    ack.Write(evt.Packet.ReadUInt32());
                    if (evt.Packet.GetPacketID() == kFailingRequest) ack.SetPacketResult(7);
                    (void)manager->SendAck(evt.Packet, ack);
                    (void)evt.Packet.SetReadOffset(evt.Packet.GetDataPos());
                }
                log.queue.Push(std::move(evt));
            },
            options);
        QvNwkListenerDesc desc;
        desc.m_LocalType = kServerType;
        port = manager->CreateListener(desc).value_or(0);
    }

    EventLog log;
    std::unique_ptr<QvNetworkManager> manager;
    int32_t port = 0;
};

inline QvNwkConnecterDesc ClientDesc(int32_t port) {
    QvNwkConnecterDesc desc;
    desc.m_IP = "127.0.0.1";
    desc.m_Port = port;
    desc.m_LocalType = kClientType;
    desc.m_RemoteType = kServerType;
    return desc;
}

inline std::vector<uint8_t> WireOf(QvNwkPacket packet) {
    packet.SetPacketRealSize();
    return {packet.Bytes().begin(), packet.Bytes().end()};
}

inline std::vector<uint8_t> Message(uint32_t id, uint32_t payload) {
    QvNwkPacket msg(NPT_MESSAGE);
    msg.SetPacketID(id);
    msg.Write(payload);
    return WireOf(msg);
}

// The connecting side's handshake: message id 1 {u32 node type, u32 node id}.
inline std::vector<uint8_t> ClientHandshake(uint32_t type = kClientType, uint32_t id = 4) {
    QvNwkPacket hello(NPT_MESSAGE);
    hello.SetPacketID(1);
    hello.Write(type);
    hello.Write(id);
    return WireOf(hello);
}

// The frames' bytes one after the other, as one write would send them.
inline std::vector<uint8_t> Joined(std::initializer_list<std::vector<uint8_t>> frames) {
    std::vector<uint8_t> bytes;
    for (const auto& frame : frames)
        bytes.insert(bytes.end(), frame.begin(), frame.end());
    return bytes;
}

// The accepting side's handshake answer: message id 1 {u32 0}.
inline std::vector<uint8_t> HandshakeReply() {
    return Message(1, 0);
}

// Waits until `done()` holds, or kWait has passed (false). For figures another
// thread moves, such as the bytes a manager holds, which no event reports.
template <typename Done>
bool WaitUntil(Done done) {
    const auto deadline = std::chrono::steady_clock::now() + kWait;
    while (!done()) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::yield();
    }
    return true;
}

// A peer written with bare sockets. Every wait is bounded.
class RawPeer {
public:
    // Listening on an ephemeral loopback port.
    RawPeer() : acceptor_(io_, asio::ip::tcp::endpoint(asio::ip::address_v4::loopback(), 0)) {}

    [[nodiscard]] int32_t Port() const { return acceptor_.local_endpoint().port(); }

    bool Accept() {
        bool done = false;
        acceptor_.async_accept(socket_, [&](const asio::error_code& ec) { done = !ec; });
        Run([&] { return done; });
        return done;
    }
    // From `from`, another loopback address (127.0.0.2 and up), when given: a
    // second peer address for the per-address limits.
    bool Connect(int32_t port, std::optional<asio::ip::address_v4> from = std::nullopt) {
        if (from) {
            asio::error_code ec;
            socket_.open(asio::ip::tcp::v4(), ec);
            if (!ec) socket_.bind(asio::ip::tcp::endpoint(*from, 0), ec);
            if (ec) return false;
        }
        bool done = false;
        socket_.async_connect(
            asio::ip::tcp::endpoint(asio::ip::address_v4::loopback(), static_cast<uint16_t>(port)),
            [&](const asio::error_code& ec) { done = !ec; });
        Run([&] { return done; });
        return done;
    }
    // Exactly n bytes, or null on time-out or end of stream.
    std::optional<std::vector<uint8_t>> Read(std::size_t n) {
        std::vector<uint8_t> bytes(n);
        bool done = false;
        asio::async_read(socket_, asio::buffer(bytes), [&](const asio::error_code& ec, std::size_t) {
            done = true;
            if (ec) bytes.clear();
        });
        Run([&] { return done; });
        if (!done || bytes.size() != n) return std::nullopt;
        return bytes;
    }
    // True once the peer has closed its side (end of stream), within the deadline.
    bool SeesEndOfStream() {
        uint8_t byte = 0;
        bool ended = false;
        bool done = false;
        socket_.async_read_some(asio::buffer(&byte, 1), [&](const asio::error_code& ec, std::size_t) {
            done = true;
            ended = static_cast<bool>(ec);
        });
        Run([&] { return done; });
        return ended;
    }
    void Write(const std::vector<uint8_t>& bytes) { asio::write(socket_, asio::buffer(bytes)); }
    void Close() {
        asio::error_code ignored;
        socket_.shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
        socket_.close(ignored);
    }

private:
    template <typename Done>
    void Run(Done done) {
        io_.restart();
        const auto deadline = std::chrono::steady_clock::now() + kWait;
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            io_.run_one_for(std::chrono::milliseconds(100));
        }
        if (!done()) {
            asio::error_code ignored;
            socket_.cancel(ignored);
            acceptor_.cancel(ignored);
            io_.restart();
            io_.run_for(std::chrono::milliseconds(100));
        }
    }

    asio::io_context io_;
    asio::ip::tcp::acceptor acceptor_;
    asio::ip::tcp::socket socket_{io_};
};

}  // namespace arpg::transport::testing
