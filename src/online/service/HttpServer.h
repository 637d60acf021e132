#pragma once

#include <memory>
#include <string>
#include <thread>

#include "online/service/Limits.h"

namespace online {

class Service;

// Offers a Service over HTTP, on threads of its own, for as long as it lives, within the limits given.
class HttpServer final {
public:
    // Port 0 picks a free one. Throws if it cannot listen.
    HttpServer(Service& service, const std::string& host, int port, const HttpLimits& limits = {});
    ~HttpServer();

    int Port() const { return port_; }

private:
    class Listener;

    std::unique_ptr<Listener> listener_;
    int port_;
    std::thread thread_;
};

}  // namespace online
