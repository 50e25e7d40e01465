#pragma once
// What the socket threads hand to the main thread: one connection report or
// one received packet. Made on a socket thread, moved through the
// NetworkEventQueue, then owned by the main thread.

#include <cstdint>
#include <optional>
#include <string>

#include "net/transport/QvNwkPacket.h"

namespace arpg::transport {

enum class NetworkEventType : int32_t {
    Connect = 0,        // handshake done: the channel is in the table and can send
    Disconnect = 1,     // an established channel is gone (Info.Result says why)
    ConnectFailed = 2,  // a connecter gave up, or its channel failed before its handshake
    PacketRecieve = 3,
};

// Why a channel went away or a connection failed; travels in ConnectEventInfo::Result.
enum class CloseReason : int32_t {
    None = 0,              // Connect events
    LocalClose = 1,        // CloseChannel or CloseConnecter on this side
    PeerClosed = 2,        // orderly end of stream, also mid-frame
    SocketError = 3,       // receive, send or connect error
    BadFrame = 4,          // length word of 0, below the header size or above the cap
    BadHandshake = 5,      // first frame was not the handshake (id 1)
    HandshakeTimeout = 6,  // no handshake within the manager's time-out
    ConnectRefused = 7,    // every connect attempt failed
    Shutdown = 8,          // the manager is being destroyed
    IdleTimeout = 9,       // no whole frame within the manager's idle time-out
    BufferLimit = 10,      // its unfinished frame would pass the manager's buffer limit
};

struct ConnectEventInfo {
    int32_t Result = 0;         // a CloseReason (0 for Connect)
    int32_t HandleChannel = 0;  // 0 when no channel was made
    uint32_t LocalType = 0;
    uint32_t LocalID = 0;
    uint32_t RemoteType = 0;
    uint32_t RemoteID = 0;
    std::string IP;           // the peer's address text; empty when unknown
    int32_t ConnecterID = 0;  // the connecter that made the channel; 0 for accepted channels
};

struct NetworkEvent {
    NetworkEventType Type = NetworkEventType::PacketRecieve;
    // PacketRecieve only: read offset at its payload; ChannelID, RemoteType,
    // RemoteID and RemoteIP filled from the channel.
    QvNwkPacket Packet;
    // Connect, Disconnect, ConnectFailed.
    ConnectEventInfo Info;
    // For an acknowledgement: the request it answers, read offset at its
    // payload (28), already taken out of the pending table. Never empty for an
    // acknowledgement: one that matches no pending request is dropped (and
    // logged) before it becomes an event.
    std::optional<QvNwkPacket> Request;
};

}  // namespace arpg::transport
