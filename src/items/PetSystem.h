#pragma once

#include "frame/Fwd.h"

namespace Quorvel::qox {

// Makes the default pet list and one hidden figure for each pet, and can let the chosen one fly about.
class PetSystem final : public Component {
public:
    void SetPetList();
    void OffAllPet();

    Routine PetFly();
    Routine PetRandomAtk();
};

}  // namespace Quorvel::qox
