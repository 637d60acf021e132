/*
 * Looks up design rows by key or stage, and throws std::out_of_range when no row fits.
 */
#include "data/Tables.h"

#include "data/Table.h"

float Dravik_PublicData::Float(std::string_view key) {
    return AtKey(key).FloatValue;
}

data::Text Dravik_PublicData::Text(std::string_view key) {
    return AtKey(key).StringValue;
}

const Dravik_Monster& Dravik_Monster::FixedAt(int stageKey) {
    const auto& monsters = data::Table<Dravik_Monster>::byStageKey;
    const auto found = monsters.find(stageKey);
    if (found == monsters.end()) ThrowNoRow("fixed at stage key " + std::to_string(stageKey));
    return *found->second;
}

const Dravik_Stage& Dravik_Stage::ForStage(int stage) {
    const auto& stages = data::Table<Dravik_Stage>::byStageKey;
    // The map is filled from CurrentStageStr, so the stage goes through KeyOf first. The error
    // message names the stage as the caller gave it.
    const auto found = stages.find(KeyOf(stage));
    if (found == stages.end()) ThrowNoRow("for stage " + std::to_string(stage));
    return *found->second;
}
