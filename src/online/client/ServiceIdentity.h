#pragma once

#include <filesystem>

#include "online/Identity.h"

namespace online {

class Connection;
class EventQueue;

// Sign-in without a platform: the id token is a random secret that the install makes on first use and keeps
// in a file that only its owner can read, and in the copy.
class ServiceIdentity final : public Identity {
public:
    ServiceIdentity(Connection& connection, EventQueue& events, std::filesystem::path secretFile,
                    SecretCopy copy, std::string developerId);

    bool IsAuthenticated() const override { return !secret_.empty(); }
    void Authenticate(std::function<void(bool)> handler) override;
    std::string IdToken() const override { return secret_; }
    SecretOrigin Origin() const override { return origin_; }
    void SignIn(const std::string& idToken, std::function<void(const SignInResult&)> handler) override;
    void SignInAsDeveloper() override;
    std::string CurrentUserId() const override { return userId_; }
    void SignOut() override;

private:
    Connection& connection_;
    EventQueue& events_;
    std::filesystem::path secretFile_;
    SecretCopy copy_;
    SecretOrigin origin_;
    std::string developerId_;
    std::string secret_;
    std::string userId_;
    int signOuts_ = 0;
};

}  // namespace online
