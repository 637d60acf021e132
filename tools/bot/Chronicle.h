#pragma once

#include <optional>
#include <vector>

#include "base/Json.h"

namespace bot {

// Where the damage of a boss fight comes from at one moment. Each figure is the share of it that would be
// lost without that source, so they overlap.
struct Sources {
    static Sources Measure();

    double hero = 0;
    double pet = 0;
    double equipment = 0;
    double runes = 0;
    double artifacts = 0;
};

// What happened in one play, and when. Times are seconds of game time since the play scene opened.
struct Chronicle {
    // From one rebirth to the next.
    struct Life {
        double end = 0;
        int highestStage = 0;
        Sources sources;
    };

    // To be called after every frame.
    void Watch(double now);
    // Done by Watch at a rebirth; to be called at the end of the play.
    void CloseLife(double now);

    std::optional<double> firstBoss;
    std::optional<double> secondHire;
    std::optional<double> stage100;
    std::optional<double> pastStage300;
    // The longest time without a new highest stage, up to stage 100.
    double longestWait = 0;
    // When the highest stage of this life last changed.
    double lastProgress = 0;
    std::optional<Sources> sourcesAtStage50;
    std::vector<Life> lives;
    // Every change of the highest stage of the life.
    std::vector<std::pair<double, int>> stages;
    int diamondChests = 0;
    int specialRebirths = 0;
};

void to_json(Json& json, const Chronicle& chronicle);

}  // namespace bot
