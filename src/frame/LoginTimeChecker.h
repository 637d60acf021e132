#pragma once

#include "frame/Fwd.h"

// Corrects the waits that count down on frame time, by asking the server how long they really have left.
class LoginTimeChecker final : public Component {
public:
    void StartTimeCheckForRebirth();
    void StartTimeCheck(const std::string& keyName);
};
