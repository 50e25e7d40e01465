#pragma once
// Address helpers of the utility set: numeric endpoints and the host's addresses.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace arpg::format {

struct IpEndPoint {
    std::string address;  // numeric IPv4 or IPv6 text, as given
    uint16_t port = 0;
    bool isV6 = false;
};

class NetworkHelper {
public:
    // Null when host is not a numeric address.
    [[nodiscard]] static std::optional<IpEndPoint> ToIPEndPoint(std::string_view host, uint16_t port);
    // "host:port", split at the last ':'; the port must be a whole number 0-65535.
    [[nodiscard]] static std::optional<IpEndPoint> ToIPEndPoint(std::string_view address);
};

class NetHelper {
public:
    // The numeric addresses of the local host name (empty when it has none).
    [[nodiscard]] static std::vector<std::string> GetAddressIPs();
};

}  // namespace arpg::format
