#pragma once

#include <functional>
#include <span>

#include "items/ChestKind.h"
#include "items/ItemRecords.h"

namespace Quorvel::qox {

EquipData MakeEquipment(const Dravik_Weapon& row, int lv);
RuneData MakeRune(const Dravik_Rune& row);

// The draw engine: every chest, roulette and shop box ends here. A draw picks a grade by the chest's weights
// and then an item of that grade by the items' weights, grants it, shows it, counts it and stores it.
// `boxNum` is a position in Dravik_ChestBox. The level range is ignored: all that is drawn has level 1.
class ItemSystem final : public Component {
public:
    // The position picked by weight; the last one if all weights are 0.
    static float Choose(std::span<const float> probs);

    struct Pick {
        int grade;
        int row;  // of another grade only if the table has none of `grade`
    };
    // The two stages of a draw, without its effects.
    template <class ItemRow>
    static Pick PickFrom(int boxNum) {
        const auto gradeWeights = Dravik_ChestBox::At(boxNum).GradeWeights();
        std::vector<float> weights(gradeWeights.begin(), gradeWeights.end());
        const int grade = static_cast<int>(Choose(weights));
        weights.clear();
        for (const ItemRow& row : ItemRow::All()) weights.push_back(row.Grade == grade ? row.Weight : 0);
        return {grade, static_cast<int>(Choose(weights))};
    }

    // Shows one drawn item in the reward popup.
    using Tile = std::function<void()>;

    void Draw(ChestKind kind, int boxNum);
    // Draws, grants, counts and stores, but leaves the showing to the caller.
    Tile Give(ChestKind kind, int boxNum);
    void ArtifactRulletB(int boxNum);
    void MercenaryRulletB(int boxNum, int lvMin = 1, int lvMax = 1);
    void PetRulletB(int boxNum, int lvMin = 1, int lvMax = 1);
    void EquipmentRulletB(int boxNum, int lvMin = 1, int lvMax = 1);
    void RuneRulletB(int boxNum, int lvMin = 1, int lvMax = 1);
    void BuffCardRulletB(int boxNum, int lvMin = 1, int lvMax = 1);
    // Several mercenary pieces; one that is not needed any more becomes points.
    void MercenaryUIRulletB(int boxNum, int lvMin = 1, int lvMax = 1);
    // `methodName` is the name of one of the five chest draws. All of them are given at once, in the calling
    // event; the returned routine, to be started on this component, shows their tiles one by one.
    Routine GiveItemRepeat(int count, std::string methodName, int idnum, int lvMin, int lvMax);

    // These two add to the hero's own list. `EquipNum` is a keyName of Dravik_Weapon.
    void EquipmentEventAdd(std::string_view EquipNum, int lv);
    void TutorialGiveWeapon();

    void EquipAchiveCheck(int grade);
    void EquipAchiveLvCheck(int ItemLv);

    Seconds OneSec{0.1};

private:
    Tile GiveArtifactPiece(int boxNum);
    Tile GivePetPiece(int boxNum);
    Tile GiveEquipment(int boxNum);
    Tile GiveRune(int boxNum);
    Routine ShowTiles(std::vector<Tile> tiles);
};

}  // namespace Quorvel::qox
