/*
 * Fills the play scene's artifact, buff card and rune lists from their tables, appending to
 * whatever a list already holds.
 */
#include "items/DefaultLists.h"

#include "frame/Game.h"

void ArtifactSystem::SetArtifactList() {
    for (const Dravik_Artifact& row : Dravik_Artifact::All()) {
        Play().MyArtifactDataList.push_back({.idNum = row.Index, .Lv = 1, .keyName = row.keyName.str()});
    }
}

void BuffCardSystem::SetBuffCard() {
    auto& cards = Play().BuffCardDataList;
    // With 3 cards held and 5 rows, rows 3 and 4 are added; a further call then adds nothing.
    for (int num = std::ssize(cards); num < Dravik_BuffCard::CountEntities(); ++num) {
        cards.push_back({.BuffCardNum = num,
                         .BuffCardName = Dravik_BuffCard::At(num).Name_Kor.str(),
                         .isEquip = BuffCardData::IsEquip::N});
    }
}

void RuneSystem::SetRuneList() {
    for (const Dravik_Rune& row : Dravik_Rune::All()) Play().MyRuneList.push_back({.idNum = row.Index});
}
