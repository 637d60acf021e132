#pragma once

#include "frame/Fwd.h"

namespace Quorvel::qox {

struct Rank {
    int Index = 0;  // the row's position in its list
    double Value = 0;
};

// Orders the rows of a screen's list, largest value first. Only their places on screen change.
class SortSystem final : public Component {
public:
    void EquipSort();
    void RuneSort();
    void PetSort();
    void ArtifactSort();
    void MercenarySort();
    void Test() {}
};

}  // namespace Quorvel::qox
