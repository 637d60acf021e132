#pragma once

#include "frame/Fwd.h"

// Layout chores that the panels share.
class Library final : public Component {
public:
    // Arranges a list once and leaves its layout off, so call it again after every change to the list.
    void SetVerticalRectTransform(Node& Tr);
    void SetFirstRectTransform(Node& /*Tr*/) {}
};
