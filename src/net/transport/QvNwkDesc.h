#pragma once
// The descriptions of a connection to make, a port to listen on, and a live
// channel. Plain values; any thread.

#include <cstdint>
#include <string>

#include "net/transport/QvNwkAddressIP.h"

namespace arpg::transport {

// Handshake state of a channel.
enum ChannelProcessState : int32_t {
    CPS_UNINIT = 0,
    CPS_EXCHANGE_ENCRYPE_KEY = 1,  // never entered: the protocol has no cipher
    CPS_HASINIT = 2,
    PS_MAX = 3,
};

// What to connect to. m_IP must be a numeric IPv4 address (no name lookup).
struct QvNwkConnecterDesc {
    std::string m_IP;
    int32_t m_Port = 0;
    bool m_IsEncrypt = false;  // copied into the channel; acts on nothing
    uint32_t m_LocalType = 0;  // this side's node type and id, sent in the handshake
    uint32_t m_LocalID = 0;
    uint32_t m_RemoteType = 0;  // the expected peer's, reported in every event
    uint32_t m_RemoteID = 0;
};

// Where to listen. Port 0 picks a free port (CreateListener reports it).
struct QvNwkListenerDesc {
    std::string m_IP = "127.0.0.1";
    int32_t m_Port = 0;
    bool m_IsEncrypt = false;
    uint32_t m_LocalType = 0;  // reported as LocalType of every accepted channel
    uint32_t m_LocalID = 0;
};

// A snapshot of one channel.
struct QvNwkChannelDesc {
    QvNwkAddressIP Local;
    QvNwkAddressIP Remote;
    int32_t hChannel = -1;
    int32_t hListener = -1;
    bool IsEncrypt = false;
    uint32_t LocalType = 0;
    uint32_t LocalID = 0;
    // From the connecter description on the client side, from the handshake
    // on the accepting side.
    uint32_t RemoteType = 0;
    uint32_t RemoteID = 0;
    int32_t ConnectorID = 0;  // the connecter that made it; 0 for accepted channels
    bool IsClient = false;
    int32_t CreateTimeSec = 0;  // whole seconds since 1970
    int32_t State = CPS_UNINIT;
};

}  // namespace arpg::transport
