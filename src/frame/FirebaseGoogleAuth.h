#pragma once

#include "frame/Singleton.h"

namespace online {
class Backend;
class Identity;
}  // namespace online

namespace Quorvel::qox {

// Signs the player in: the platform vouches with an id token, which the identity service turns into a user.
class FirebaseGoogleAuth final : public Singleton<FirebaseGoogleAuth> {
public:
    std::string Version;
    Button* GoogleLoginB = nullptr;
    online::Identity* auth = nullptr;
    online::Backend* VersionPlugin = nullptr;

    void Start() override;
    void TryGoogleLogin();
    void TryGoogleLogout();
    // Logs the reason, tells the player, and lets them try again.
    void FailSignIn(std::string_view reason);

private:
    void Authenticate();
    Routine SignInWithToken();
    void ContinueAs(const std::string& userId);
};

}  // namespace Quorvel::qox
