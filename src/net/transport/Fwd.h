#pragma once
// Forward declarations of the transport's types.

namespace arpg::transport {

class QvBuffer;
class QvNwkPacket;
class QvNwkAddressIP;
struct QvNwkConnecterDesc;
struct QvNwkListenerDesc;
struct QvNwkChannelDesc;
struct ConnectEventInfo;
struct NetworkEvent;
class NetworkEventQueue;
class FrameCutter;
class QvNetworkManager;

}  // namespace arpg::transport
