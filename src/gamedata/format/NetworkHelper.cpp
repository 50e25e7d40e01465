/*
 * Turns numeric address text into endpoints without any name lookup, and lists the local host's
 * addresses through the system resolver. The one-argument ToIPEndPoint only splits off the port
 * and leaves judging the host to the other overload.
 */
#include "gamedata/format/NetworkHelper.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <unistd.h>

#include <charconv>

namespace arpg::format {

std::optional<IpEndPoint> NetworkHelper::ToIPEndPoint(std::string_view host, uint16_t port) {
    // inet_pton needs a terminated string, which a view doesn't promise.
    std::string text(host);
    in_addr v4{};
    in6_addr v6{};
    if (inet_pton(AF_INET, text.c_str(), &v4) == 1) return IpEndPoint{text, port, false};
    if (inet_pton(AF_INET6, text.c_str(), &v6) == 1) return IpEndPoint{text, port, true};
    return std::nullopt;
}

std::optional<IpEndPoint> NetworkHelper::ToIPEndPoint(std::string_view address) {
    std::size_t colon = address.rfind(':');
    if (colon == std::string_view::npos) return std::nullopt;
    std::string_view portText = address.substr(colon + 1);
    uint16_t port = 0;
    auto [end, ec] = std::from_chars(portText.data(), portText.data() + portText.size(), port);
    // The whole rest must be digits that fit 16 bits: "80x" stops early and "65536" is out of
    // range, so both give nullopt.
    if (ec != std::errc() || end != portText.data() + portText.size() || portText.empty())
        return std::nullopt;
    std::string_view host = address.substr(0, colon);
    // Brackets are optional: "[::1]:80" and "::1:80" both give host "::1" and port 80.
    if (host.size() >= 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
    return ToIPEndPoint(host, port);
}

std::vector<std::string> NetHelper::GetAddressIPs() {
    char name[256] = {};
    // The last byte stays zero, so a name cut to fit is still terminated.
    if (gethostname(name, sizeof name - 1) != 0) return {};
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    // Fixing one socket type keeps the resolver from listing an address once per type.
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(name, nullptr, &hints, &found) != 0) return {};
    std::vector<std::string> out;
    for (addrinfo* a = found; a; a = a->ai_next) {
        char text[INET6_ADDRSTRLEN] = {};
        const void* raw =
            a->ai_family == AF_INET
                ? static_cast<const void*>(&reinterpret_cast<sockaddr_in*>(a->ai_addr)->sin_addr)
                : static_cast<const void*>(&reinterpret_cast<sockaddr_in6*>(a->ai_addr)->sin6_addr);
        if (inet_ntop(a->ai_family, raw, text, sizeof text)) out.emplace_back(text);
    }
    freeaddrinfo(found);
    return out;
}

}  // namespace arpg::format
