#pragma once

#include <functional>
#include <string>

namespace online {

struct SignInResult {
    enum class Status { Completed, Cancelled, Faulted };

    Status status = Status::Faulted;
    std::string error;
};

// Signing in takes two steps: the platform vouches for the local user with an id token, and the identity
// service exchanges that token for a user. Handlers run in a later Services::Pump.
class Identity {
public:
    virtual ~Identity() = default;

    virtual bool IsAuthenticated() const = 0;
    virtual void Authenticate(std::function<void(bool success)> handler) = 0;
    // Empty until authenticated. A credential: never log it.
    virtual std::string IdToken() const = 0;

    virtual void SignIn(const std::string& idToken, std::function<void(const SignInResult&)> handler) = 0;
    // In place of both steps: the following requests are the developer account's. Takes effect at once,
    // and only the embedded service accepts it.
    virtual void SignInAsDeveloper() = 0;
    // Empty until signed in.
    virtual std::string CurrentUserId() const = 0;

    // Signs out of both the platform and the identity service.
    virtual void SignOut() = 0;
};

}  // namespace online
