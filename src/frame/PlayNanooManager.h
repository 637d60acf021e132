#pragma once

#include "frame/Singleton.h"

namespace online {
class Backend;
}

namespace Quorvel::qox {

// Holds the backend and the player's identity there, and tells a returning player from a new one.
class PlayNanooManager final : public Singleton<PlayNanooManager> {
public:
    online::Backend* plugin = nullptr;
    std::string UserId;  // empty until sign-in
    std::string NickName;

    void Start() override;
    void CheckUser();
    void FirstSaveNanoo();

    // The backend, set to send the following requests as this player.
    online::Backend& AsPlayer() const;
    // The record whose existence marks a known player, and which carries the nickname.
    std::string FirstStartKey() const { return UserId + "FirstStart"; }
};

}  // namespace Quorvel::qox
