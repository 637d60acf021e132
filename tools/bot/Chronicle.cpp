/*
 * Records the milestones of a play and splits the damage of a boss fight by source. Watch compares
 * the game's state with what it has noted so far and adds an entry when the highest stage changes;
 * CloseLife sums up a life, and to_json writes it all as one object.
 */
#include "bot/Chronicle.h"

#include <nlohmann/json.hpp>

#include "battle/CalculatorSystem.h"
#include "battle/StageSystem.h"
#include "bot/Party.h"
#include "frame/Game.h"

namespace bot {

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Sources, hero, pet, equipment, runes, artifacts)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Chronicle::Life, end, highestStage, sources)

Sources Sources::Measure() {
    const CalculatorSystem& calculator = Calculator();
    const double heroFactor = 1 + calculator.HeroArtifactDmg();
    const double partyFactor = 1 + calculator.MercenaryArtifactDmgPerSec();
    Sources sources;
    sources.hero = SkillDamage(BossSeconds()) / Power();
    sources.pet = sources.hero * calculator.HeroPetDmg() * heroFactor / calculator.TotalHeroTapDmg();
    // Divides each part by its own artifact factor and takes what is left from the whole. With a
    // hero share of 0.5 and factors of 1.25 and 2, that is 1 - 0.4 - 0.25 = 0.35.
    sources.artifacts = 1 - sources.hero / heroFactor - (1 - sources.hero) / partyFactor;
    const double scale = partyFactor * BossSeconds() / Power();
    for (const int mercenary : Ranking()) {
        sources.equipment += calculator.MercenaryEquipDmg(mercenary) * scale;
        sources.runes += calculator.MercenaryRuneDmg(mercenary) * scale;
    }
    return sources;
}

void Chronicle::Watch(double now) {
    if (!secondHire && Ranking().size() >= 2) secondHire = now;
    if (!stage100) longestWait = std::max(longestWait, now - lastProgress);

    // Must come before the new stage is noted, since CloseLife takes the old life's stage from the
    // last entry.
    if (Player().Rebirth > std::ssize(lives)) CloseLife(now);

    const int stage = Player().HighestStage;
    // Compares for equality, so the fall after a rebirth is noted too and restarts the wait.
    if (!stages.empty() && stages.back().second == stage) return;
    stages.emplace_back(now, stage);
    lastProgress = now;
    if (!firstBoss && stage > StageSystem::kStagesPerBoss) firstBoss = now;
    if (!sourcesAtStage50 && stage >= 50) sourcesAtStage50 = Sources::Measure();
    if (!stage100 && stage >= 100) stage100 = now;
    if (!pastStage300 && stage > 300) pastStage300 = now;
}

void Chronicle::CloseLife(double now) {
    lives.push_back({now, stages.back().second, Sources::Measure()});
}

void to_json(Json& json, const Chronicle& chronicle) {
    // A milestone that was not reached becomes null.
    const auto orNull = [](const auto& value) { return value ? Json(*value) : Json(); };
    json = {{"firstBoss", orNull(chronicle.firstBoss)},
            {"secondHire", orNull(chronicle.secondHire)},
            {"stage100", orNull(chronicle.stage100)},
            {"pastStage300", orNull(chronicle.pastStage300)},
            {"longestWait", chronicle.longestWait},
            {"sourcesAtStage50", orNull(chronicle.sourcesAtStage50)},
            {"lives", chronicle.lives},
            {"stages", chronicle.stages},
            {"diamondChests", chronicle.diamondChests},
            {"specialRebirths", chronicle.specialRebirths}};
}

}  // namespace bot
