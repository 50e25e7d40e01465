// Bytes that are not our frames, sent on a bare socket: the server closes that
// connection and goes on serving everyone else.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "server/Protocol.h"
#include "support/LoopbackPeer.h"
#include "support/LoopbackServer.h"

namespace arpg::server {
namespace {

// A blocking TCP socket whose reads give up after support::kWait.
class RawSocket {
public:
    explicit RawSocket(int32_t port) : fd_(::socket(AF_INET, SOCK_STREAM, 0)) {
        timeval timeout{};
        timeout.tv_sec = support::kWait.count();
        ::setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        connected_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    }
    ~RawSocket() { ::close(fd_); }

    [[nodiscard]] bool Connected() const { return connected_; }
    bool Send(const std::vector<uint8_t>& bytes) {
        return ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
    }
    // Reads exactly `count` bytes; false on a close or the time-out.
    [[nodiscard]] bool ReadExactly(std::size_t count) {
        std::vector<uint8_t> bytes(count);
        std::size_t got = 0;
        while (got < count) {
            const ssize_t n = ::recv(fd_, bytes.data() + got, count - got, 0);
            if (n <= 0) return false;
            got += static_cast<std::size_t>(n);
        }
        return true;
    }
    // Reads until the peer closes; false when it is still open after the time-out.
    [[nodiscard]] bool ReadUntilClosed() {
        uint8_t chunk[4096];
        for (;;) {
            const ssize_t n = ::recv(fd_, chunk, sizeof chunk, 0);
            if (n == 0) return true;
            if (n < 0) return errno == ECONNRESET;  // a reset is a close too; a time-out is not
        }
    }

private:
    int fd_;
    bool connected_ = false;
};

// The handshake a game client sends: message id 1 {u32 73, u32 0}.
const std::vector<uint8_t> kHandshake = {0x1C, 0, 0, 0, 0, 0, 0,    0x01, 0x01, 0, 0, 0, 0, 0,
                                         0,    0, 0, 0, 0, 0, 0x49, 0,    0,    0, 0, 0, 0, 0};

TEST(RawFrames, GarbageClosesThatConnectionOnly) {
    support::LoopbackServer loopback;
    struct Case {
        const char* name;
        bool handshakeFirst;
        std::vector<uint8_t> bytes;
    };
    const Case cases[] = {
        {"length word 0", true, {0, 0, 0, 0, 0, 0, 0, 2, 1, 0, 0, 0}},
        {"length below the header", true, {8, 0, 0, 0, 0, 0, 0, 2, 1, 0, 0, 0}},
        {"length of 2 GiB", true, {0, 0, 0, 0x80, 0, 0, 0, 2, 1, 0, 0, 0}},
        {"first frame is not the handshake", false, {0x1C, 0, 0, 0, 0, 0, 0, 0x02, 0x02, 0, 0, 0, 0, 0,
                                                     0,    0, 0, 0, 0, 0, 0, 0,    0,    0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RawSocket raw(loopback.LoginPort());
        ASSERT_TRUE(raw.Connected());
        if (c.handshakeFirst) {
            // The server's answer, message id 1 {u32 0}, is 24 bytes.
            ASSERT_TRUE(raw.Send(kHandshake));
            ASSERT_TRUE(raw.ReadExactly(24));
        }
        ASSERT_TRUE(raw.Send(c.bytes));
        EXPECT_TRUE(raw.ReadUntilClosed());

        support::LoopbackPeer good;
        ASSERT_TRUE(good.Connect(loopback.LoginPort(), protocol::kNodeLoginServer));
        auto ack = good.Request(support::TextRequest(Id(NetProtocol::EVENT_MLS_VALIDATE_PHONEIDENTIFIER2),
                                                     {"store-user-1", "device-1"}));
        ASSERT_TRUE(ack.has_value());
        EXPECT_EQ(ack->GetPacketResult(), protocol::kResultOk);
    }
}

}  // namespace
}  // namespace arpg::server
