#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace online {

struct SignInResult {
    enum class Status { Completed, Cancelled, Faulted };

    Status status = Status::Faulted;
    std::string error;
};

// Where the install's own secret came from when it was last read.
struct SecretOrigin {
    enum class Source { File, Copy, None };

    Source source = Source::File;     // None: nothing held one, and a new account's was made
    std::filesystem::path keptAside;  // where a damaged file was put, if there was one
};

// Somewhere other than its file that the install keeps its secret.
struct SecretCopy {
    std::function<std::string()> recall;  // empty when there is none
    std::function<void(const std::string& secret)> keep;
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
    virtual SecretOrigin Origin() const { return {}; }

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
