#pragma once

#include "frame/Fwd.h"

namespace Quorvel::qox {

// Marks a panel that starts hidden and closes with its X button.
class UiBaseComponent final : public Component {
public:
    void SetComponent() { UiObj = &node(); }
    void HideWhenStart() { node().SetActive(false); }
    // Takes the chest panel with it.
    void OnClickXUiObj();

    Node* UiObj = nullptr;
};

}  // namespace Quorvel::qox
