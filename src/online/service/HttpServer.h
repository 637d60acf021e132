#pragma once

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>

#include "online/service/Limits.h"

namespace online {

class Service;

// Offers a Service over HTTP for as long as it lives, within the limits given. A few threads wait on all the
// connections at once, so one that idles or trickles costs no thread; the service's work runs on a pool.
class HttpServer final {
public:
    // Port 0 picks a free one. Throws if it cannot listen. At most `mostConnections` are held at once, what
    // the open files allow; 0 is no limit.
    HttpServer(Service& service, const std::string& host, int port, const ServiceLimits& limits = {},
               std::size_t mostConnections = 0);
    ~HttpServer();

    int Port() const { return port_; }

    // What a stop did.
    struct Drained {
        std::size_t refused = 0;     // requests that waited for a worker, answered 503 with Retry-After
        std::size_t open = 0;        // connections open when it began
        int woken = 0;               // chat reads that waited, answered at once with no news
        int idle = 0;                // kept-alive connections that idled, closed
        std::size_t unfinished = 0;  // connections still open when its time was up
        std::chrono::milliseconds time{0};
    };
    // Stops accepting, refuses what waits for a worker, answers the chat reads that wait and closes the idle
    // connections; lets what has begun finish, and the connections close, for at most `limit`. Destroying
    // the server then closes whatever is still open.
    Drained Drain(std::chrono::milliseconds limit);

private:
    class Listener;

    std::unique_ptr<Listener> listener_;
    int port_;
};

}  // namespace online
