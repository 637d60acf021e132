#pragma once

#include <fmt/core.h>
#include <sys/socket.h>

#include <string>
#include <utility>

// Requests to the hosted service in raw bytes, each in one piece as the game's client sends it.
namespace tests {

inline std::string RawRequest(const std::string& operation, const std::string& body, const std::string& token,
                              bool closes = false) {
    return fmt::format(
        "POST /v1/{} HTTP/1.1\r\nHost: service\r\nAuthorization: Bearer {}\r\nContent-Type: "
        "application/json\r\n"
        "Content-Length: {}\r\n{}\r\n{}",
        operation, token, body.size(), closes ? "Connection: close\r\n" : "", body);
}

// One request on a connection that may be kept alive: the answer's status and body once it has come whole;
// a status of 0 for none.
inline std::pair<int, std::string> Exchange(int fd, const std::string& request) {
    send(fd, request.data(), request.size(), MSG_NOSIGNAL);
    std::string reply;
    char buffer[4096];
    for (ssize_t size = 0; (size = recv(fd, buffer, sizeof buffer, 0)) > 0;) {
        reply.append(buffer, size);
        const std::size_t headEnd = reply.find("\r\n\r\n");
        const std::size_t lengthAt = reply.find("Content-Length: ");
        if (headEnd == std::string::npos || lengthAt == std::string::npos) continue;
        const std::size_t length = std::stoul(reply.substr(lengthAt + 16));
        if (reply.size() >= headEnd + 4 + length)
            return {std::atoi(reply.c_str() + 9), reply.substr(headEnd + 4, length)};
    }
    return {0, {}};
}

}  // namespace tests
