#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "online/Protocol.h"

namespace online {

struct ServiceOptions;

// Carries a request to the service and waits for the reply.
class Transport {
public:
    virtual ~Transport() = default;

    // A remote transport is too slow for the main thread.
    virtual bool IsRemote() const = 0;
    virtual Reply Post(const Request& request) = 0;
    // From another thread: makes a Post that is waiting give up.
    virtual void Abort() {}
    // Gives up as a killed process would, leaving what it keeps on disk untouched from now on.
    virtual void Abandon() { Abort(); }
};

std::unique_ptr<Transport> MakeEmbeddedTransport(std::filesystem::path databaseFile, ServiceOptions options);
std::unique_ptr<Transport> MakeHttpTransport(const std::string& url, double timeLimitSeconds);

}  // namespace online
