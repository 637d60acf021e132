/*
 * Lets equipment and runes be handled through the same calls. A Kind selects the dictionary, and
 * its records come back as Item views joined with their table rows. The key in a mercenary's slot
 * and the isEquip mark on the record are two halves of one fact, and Wear changes and saves them
 * together. Item::Lv points into the live record, while isWorn is a snapshot taken when the view
 * was made.
 */
#include "screens/hero/MercenaryGear.h"

#include <algorithm>

#include "battle/CalculatorSystem.h"

namespace gear {
namespace {

// Indexed by the number of the Kind, so the order must follow ItemKind: equipment 0, rune 1.
constexpr KindInfo kKinds[] = {
    {"장비", SaveKey::EquipDic, &PlayerData::EquipPoint, PlayUiManager::equip},
    {"룬", SaveKey::RuneDic, &PlayerData::RunePoint, PlayUiManager::rune},
};

// The visitor is compiled for both dictionaries, so its body must suit EquipData and RuneData
// alike.
template <class Visitor>
auto WithDictionary(Kind kind, const Visitor& visitor) {
    return kind == Kind::equipment ? visitor(Play().EquipDic) : visitor(Play().RuneDic);
}

template <class Record, class Row>
Item Describe(std::string_view key, Record& record, const Row& row, int type, Sprite picture, Sprite frame) {
    return {.key = key,
            .Lv = &record.Lv,
            .isWorn = record.IsWorn(),
            .num = row.Index,
            .type = type,
            .name = row.Name_Kor,
            .grade = row.Grade,
            .rate = row.HeroTapDmgRate,
            .pointsPerLv = row.RestorationToPoint,
            .picture = picture,
            .frame = frame};
}

Item Describe(std::string_view key, EquipData& piece) {
    const Dravik_Weapon& row = Dravik_Weapon::At(piece.Num);
    return Describe(key, piece, row, row.ItemType, Ui().EquipmentSprites.at(piece.Num),
                    Ui().RewardFrames.at(row.Grade));
}

Item Describe(std::string_view key, RuneData& rune) {
    return Describe(key, rune, Dravik_Rune::At(rune.idNum), static_cast<int>(rune.classType),
                    Ui().RuneSprites.at(rune.idNum), Ui().RuneEmptySlotImg);
}

// A key without an entry changes nothing, so Wear needs no test for a slot that held nothing.
void MarkWorn(Kind kind, const std::string& key, bool isWorn) {
    WithDictionary(kind, [&](auto& items) {
        const auto found = items.find(key);
        if (found == items.end()) return;
        using IsEquip = decltype(found->second.isEquip);
        found->second.isEquip = isWorn ? IsEquip::Y : IsEquip::N;
    });
}

}  // namespace

const KindInfo& InfoOf(Kind kind) {
    return kKinds[static_cast<int>(kind)];
}

std::optional<Kind> KindOf(int number) {
    if (number < 0 || number >= std::ssize(kKinds)) return {};
    return static_cast<Kind>(number);
}

// The rune is the last of the five slots, so equipment types 0 to 3 are accepted and 4 gives null
// instead of the rune's slot.
const Slot* SlotFor(Kind kind, int itemType) {
    if (kind == Kind::rune) return &kSlots.back();
    return itemType >= 0 && itemType < std::ssize(kSlots) - 1 ? &kSlots[itemType] : nullptr;
}

std::optional<Item> Find(Kind kind, const std::string& key) {
    return WithDictionary(kind, [&](auto& items) -> std::optional<Item> {
        const auto found = items.find(key);
        if (found == items.end()) return {};
        return Describe(found->first, found->second);
    });
}

std::size_t Count(Kind kind) {
    return WithDictionary(kind, [](const auto& items) { return items.size(); });
}

std::vector<Item> FreeItems(Kind kind) {
    std::vector<Item> free;
    WithDictionary(kind, [&](auto& items) {
        for (auto& [key, record] : items) {
            if (!record.IsWorn()) free.push_back(Describe(key, record));
        }
    });
    // Everything sorts in descending order, so the number is negated to put the lower one first:
    // on a full tie, -3 beats -7. The key comes last to keep the order the same from one fill to
    // the next.
    std::ranges::sort(free, std::greater{}, [](const Item& item) {
        return std::tuple(item.grade, item.rate, *item.Lv, -item.num, item.key);
    });
    return free;
}

double UpgradeCost(Kind kind, const std::string& key) {
    return kind == Kind::equipment ? Calculator().EquipUpgradeCost(key) : Calculator().RuneUpgradeCost(key);
}

void Remove(Kind kind, const std::string& key) {
    WithDictionary(kind, [&](auto& items) { items.erase(key); });
}

// The old item is freed before the new one is marked, so putting an item into the slot it already
// fills leaves it worn. An item worn in another slot must be refused by the caller, for that slot
// would keep its key.
void Wear(MercenaryData& mercenary, const Slot& slot, const std::string& key) {
    MarkWorn(slot.kind, std::exchange(mercenary.*slot.key, key), false);
    MarkWorn(slot.kind, key, true);
    Save({SaveKey::MercenaryDataList, InfoOf(slot.kind).saveKey});
}

}  // namespace gear
