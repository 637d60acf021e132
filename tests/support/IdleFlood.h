#pragma once

#include <sys/epoll.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "support/Loopback.h"

// Many connections to the hosted service that ask it nothing, as a hostile crowd of addresses holds them.
namespace tests {

// Holds `perAddress` connections from each of `addresses` addresses of block 2 (127.2.0.1 on), for as long as
// this lives. Every other one sends nothing; the rest send a request's head a byte a second, a head that
// never ends. Whatever the service closes is opened again at once.
class IdleFlood final {
public:
    IdleFlood(int port, int addresses, int perAddress)
        : thread_([this, port, addresses, perAddress](std::stop_token stop) {
              Run(stop, port, addresses, perAddress);
          }) {}

    // Connections open now.
    int Open() const { return open_; }

private:
    struct Connection {
        int fd = -1;
        int address = 0;
        bool isTrickling = false;
        std::size_t sent = 0;
    };

    void Run(const std::stop_token& stop, int port, int addresses, int perAddress) {
        using namespace std::chrono_literals;
        const int poll = epoll_create1(EPOLL_CLOEXEC);
        std::vector<Connection> connections(static_cast<std::size_t>(addresses) * perAddress);
        for (std::size_t i = 0; i < connections.size(); ++i) {
            connections[i].address = static_cast<int>(i) / perAddress;
            connections[i].isTrickling = i % 2 == 1;
        }
        const auto open = [&](std::size_t i) {
            Connection& connection = connections[i];
            connection.fd = ConnectFrom(LoopbackAddress(2, connection.address), port, /*isBlocking=*/false);
            connection.sent = 0;
            if (connection.fd < 0) return;
            epoll_event event{EPOLLIN | EPOLLRDHUP, {.u64 = i}};
            epoll_ctl(poll, EPOLL_CTL_ADD, connection.fd, &event);
            ++open_;
        };
        const auto shut = [&](Connection& connection) {
            if (connection.fd < 0) return;
            close(connection.fd);
            connection.fd = -1;
            --open_;
        };

        auto nextByte = std::chrono::steady_clock::now();
        std::vector<epoll_event> events(1024);
        while (!stop.stop_requested()) {
            // Those closed are opened again in the next round, so that a refusal cannot spin this loop.
            for (std::size_t i = 0; i < connections.size(); ++i) {
                if (connections[i].fd < 0) open(i);
            }
            if (std::chrono::steady_clock::now() >= nextByte) {
                nextByte += 1s;
                static const std::string kHead =
                    "POST /v1/time HTTP/1.1\r\nX-Wait: " + std::string(8192, 'w');
                for (Connection& connection : connections) {
                    if (connection.fd < 0 || !connection.isTrickling) continue;
                    const char byte = kHead[connection.sent++ % kHead.size()];
                    send(connection.fd, &byte, 1, MSG_NOSIGNAL | MSG_DONTWAIT);
                }
            }
            const int ready = epoll_wait(poll, events.data(), static_cast<int>(events.size()), 100);
            for (int e = 0; e < ready; ++e) {
                Connection& connection = connections[events[e].data.u64];
                char buffer[4096];
                ssize_t got = 0;
                while ((got = recv(connection.fd, buffer, sizeof buffer, MSG_DONTWAIT)) > 0) {
                }
                if (got == 0 || (got < 0 && errno != EAGAIN && errno != EWOULDBLOCK) ||
                    (events[e].events & (EPOLLRDHUP | EPOLLHUP | EPOLLERR))) {
                    shut(connection);
                }
            }
        }
        for (Connection& connection : connections) shut(connection);
        close(poll);
    }

    std::atomic<int> open_ = 0;
    std::jthread thread_;
};

}  // namespace tests
