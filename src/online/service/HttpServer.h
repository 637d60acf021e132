#pragma once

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

private:
    class Listener;

    std::unique_ptr<Listener> listener_;
    int port_;
};

}  // namespace online
