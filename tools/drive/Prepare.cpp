/*
 * Builds save records from scratch, without reading what is stored, and hands them to
 * Driver::Store, which commits each one.
 */
#include "drive/Prepare.h"

#include "data/Tables.h"
#include "frame/RecordJson.h"

namespace drive {

using namespace Quorvel::qox;

namespace {

EquipData Piece(int number) {
    // Wraps round the table: with 10 rows, number 12 gives row 2 again.
    const Dravik_Weapon& row = Dravik_Weapon::At(number % Dravik_Weapon::CountEntities());
    return {.Num = row.Index,
            .Lv = 1,
            .itemType = static_cast<EquipData::ItemType>(row.ItemType),
            .grade = static_cast<EquipData::Grade>(row.Grade),
            .isEquip = EquipData::IsEquip::N};
}

}  // namespace

void StoreVeteran(Driver& game, const Json& player) {
    Json record{{"TutorialProgress", 71},
                {"CurrentStage", 1},
                {"HighestStage", 1},
                {"LastLoginDt", game.Game().Now()}};
    // The caller's fields come last and win: a CurrentStage of 5 replaces the 1 above, while
    // HighestStage stays 1.
    record.update(player);
    game.Store("PlayerData", record);
    game.Store("NextVersion", 0.56);
}

void StoreMercenaries(Driver& game, int count, int level) {
    Json list = Json::array();
    for (int i = 0; i < Dravik_Mercenary::CountEntities(); ++i) {
        // Here 0 means yes. With a count of 2, rows 0 and 1 get 0, and the rest get 1 and level 1.
        const int no = i < count ? 0 : 1;
        list.push_back({{"MercenaryNum", i}, {"Lv", i < count ? level : 1}, {"isBuy", no}, {"isEquip", no}});
    }
    game.Store("MercenaryDataList", list);
}

void StoreEquipment(Driver& game, int inStock, int inHeroList) {
    Json stock = Json::object();
    Json list = Json::array();
    // The number keeps the keys apart even where Piece comes round to the same row.
    for (int i = 0; i < inStock; ++i) stock["piece-" + std::to_string(i)] = Piece(i);
    for (int i = 0; i < inHeroList; ++i) list.push_back(Piece(i));
    game.Store("EquipDic", stock);
    game.Store("EquipDataList", list);
}

}  // namespace drive
