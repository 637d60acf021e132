#pragma once

#include "frame/Fwd.h"

// Opens the play screen's general-purpose pop-up.
class MessageSystem final : public Component {
public:
    void OnClickPopUp();
    void OnClickYes() {}
    void OnClickNo() {}
};
