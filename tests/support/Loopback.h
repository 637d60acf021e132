#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <string>

// Callers of the hosted service from loopback's many addresses (127.0.0.0/8), each its own to the service.
namespace tests {

// The most open files that this process may have, so that thousands of sockets fit.
inline void RaiseOpenFileLimit() {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0) return;
    limit.rlim_cur = limit.rlim_max;
    setrlimit(RLIMIT_NOFILE, &limit);
}

// One of 127.0.0.0/8's addresses: the `index`th of a `block` of them, from 127.block.0.1 on.
inline std::string LoopbackAddress(int block, int index) {
    return "127." + std::to_string(block) + "." + std::to_string(index / 250) + "." +
           std::to_string(index % 250 + 1);
}

// A socket that connects to the service on 127.0.0.1 from `from`; -1 if it cannot. Unless `isBlocking`, the
// connection goes on while this returns.
inline int ConnectFrom(const std::string& from, int port, bool isBlocking = true) {
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | (isBlocking ? 0 : SOCK_NONBLOCK), 0);
    if (fd < 0) return -1;
    // The port is then chosen by the whole four-tuple, so that thousands of addresses do not run out of
    // ports.
    const int yes = 1;
    setsockopt(fd, IPPROTO_IP, IP_BIND_ADDRESS_NO_PORT, &yes, sizeof yes);
    sockaddr_in source{AF_INET, 0, {}, {}};
    inet_pton(AF_INET, from.c_str(), &source.sin_addr);
    const sockaddr_in target{AF_INET, htons(static_cast<std::uint16_t>(port)), {htonl(INADDR_LOOPBACK)}, {}};
    if (bind(fd, reinterpret_cast<const sockaddr*>(&source), sizeof source) != 0 ||
        (connect(fd, reinterpret_cast<const sockaddr*>(&target), sizeof target) != 0 &&
         (isBlocking || errno != EINPROGRESS))) {
        close(fd);
        return -1;
    }
    return fd;
}

}  // namespace tests
