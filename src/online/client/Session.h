#pragma once

#include <chrono>
#include <string>

#include "online/client/Transport.h"

namespace online {

// Holds the session's token, and signs in again when the service has forgotten it. Blocks, and is used by
// one thread only.
class Session final {
public:
    static constexpr const char* kSignIn = "signin";

    explicit Session(Transport& transport) : transport_(transport) {}

    // `credential` is the body of the caller's sign-in, or empty for nobody.
    Reply Perform(Request request, const std::string& credential);

private:
    Reply PerformNow(Request request, const std::string& credential);
    Reply SignIn(const std::string& credential);

    Transport& transport_;
    // The service asked for a pause until then.
    std::chrono::steady_clock::time_point quietUntil_;
    std::string credential_;
    std::string token_;
};

}  // namespace online
