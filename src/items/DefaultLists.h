#pragma once

#include "frame/Fwd.h"

// The builders of the lists that a player starts with. A saved list replaces what they built.

class ArtifactSystem final : public Component {
public:
    void SetArtifactList();
};

class BuffCardSystem final : public Component {
public:
    // Tops the list up to one card for each row.
    void SetBuffCard();
};

class RuneSystem final : public Component {
public:
    void SetRuneList();
};
