/*
 * Pays points for kills and rolls further loot. GiveMonsterKillReward walks the point kinds, has
 * MonsterPointReward work out and announce each amount, adds it to the balance, and saves once at
 * the end. Equipment takes another path: NormalMonsterGiveEquipment draws a grade, GetGrade
 * collects the matching weapon rows in gradelist, and GiveItem draws from that list. Where
 * HasRoomForToast is asked, a crowded queue drops only the message, not the reward.
 */
#include "battle/RewardSystem.h"

#include "battle/CalculatorSystem.h"
#include "battle/StageSystem.h"
#include "frame/Game.h"
#include "frame/ObjectPoolSystem.h"
#include "items/BossRewardUi.h"
#include "items/ItemSystem.h"
#include "items/QuestSystem.h"

namespace Quorvel::qox {
namespace {

using Goods = PlayUiManager::GoodsKind;

// One kind of points: the balance it is paid into and the table keys built from its word. For
// "Rune" the boss key becomes "BossMonster_Clear_Reward_Rune_Point". Members are initialised in
// the order they are declared, so the word must stand before the keys, and normalKey before
// bossKey.
struct PointKind {
    double PlayerData::*balance;
    std::string_view word;
    std::string_view name;
    Goods picture;
    std::string baseKey = fmt::format("Stage_BaseReward_{}_Point", word);
    std::string normalKey = fmt::format("Monster_Clear_Reward_{}_Point", word);
    std::string bossKey = "Boss" + normalKey;
};

const PointKind kMercenary{&PlayerData::MercenaryPoint, "Mercenary", "용병포인트", Goods::mercenary};
const PointKind kEquip{&PlayerData::EquipPoint, "Equip", "장비포인트", Goods::equip};
const PointKind kRune{&PlayerData::RunePoint, "Rune", "룬포인트", Goods::rune};
const PointKind kPet{&PlayerData::PetPoint, "Pet", "펫포인트", Goods::pet};
const PointKind kArtifact{&PlayerData::ArtifactPoint, "Artifact", "유물포인트", Goods::artifact};
constexpr const PointKind* kPointKinds[] = {&kMercenary, &kEquip, &kRune, &kPet, &kArtifact};

struct Ticket {
    int PlayerData::*count;
    const char* name;
};

constexpr Ticket kTickets[] = {
    {&PlayerData::BossTicket, "보스소탕권"},
    {&PlayerData::Idle2hourTicket, "2시간방치권"},
    {&PlayerData::Idle12HourTicket, "12시간방치권"},
    {&PlayerData::RefreshTicket, "새로고침권"},
};

// Kills can come faster than toasts leave.
bool HasRoomForToast() {
    constexpr int kMostWaiting = 10;
    // With 10 toasts waiting one more is let in; with 11 it is dropped.
    return Ui().ToastPopupTr->ChildCount() <= kMostWaiting;
}

void Toast(std::string message, Sprite picture) {
    Play().objectPoolSystem->ToastMessagePool("ToastMessageUi", std::move(message), picture);
}

void ToastPoints(const PointKind& kind, std::string_view amount) {
    Toast(fmt::format("{} {} 획득", kind.name, amount), Ui().GoodsSprites.at(kind.picture));
}

double AnnounceCoins(double hitPoints) {
    if (HasRoomForToast()) {
        Toast("코인 " + ChangeMoney(hitPoints * 0.05) + "획득", Ui().GoodsSprites.at(Goods::gold));
    }
    return 0;
}

int FlatPoints(const PointKind& kind) {
    // A failed boss cuts the points to a tenth, so 50 in the table become 5. The toast shows the
    // amount before it is made an int.
    const float points = Dravik_PublicData::Float(kind.normalKey) * (Player().isBossFail ? 0.1f : 1);
    if (HasRoomForToast()) ToastPoints(kind, base::ToText(points));
    return base::ClampToInt(points);
}

int BossesReached() {
    return Player().CurrentStage / StageSystem::kStagesPerBoss;
}

}  // namespace

void RewardSystem::GiveMonsterKillReward(bool isBoss) {
    for (const PointKind* kind : kPointKinds) {
        // The arrow binds tighter than the member pointer operator, so this reads as the player's
        // field that kind->balance points to.
        Player().*kind->balance +=
            MonsterPointReward(kind->baseKey, isBoss ? kind->bossKey : kind->normalKey);
    }
    deed::Count(deed::kKill, isBoss ? 90 : 30);
    // Runs after the loop, so one refresh and one save cover all the balances.
    RefreshGoods();
    Save({SaveKey::PlayerData});
}

double RewardSystem::MonsterPointReward(std::string_view firstKey, std::string_view seceondKey) {
    const double perStage = Dravik_PublicData::Float(seceondKey);
    // The second key is the gain per stage and the first a fixed base: at stage 20, with 3 per
    // stage and a base of 10, the amount is 70.
    const double amount = Player().CurrentStage * perStage + Dravik_PublicData::Float(firstKey);
    if (!HasRoomForToast()) return amount;

    for (const PointKind* kind : kPointKinds) {
        // The kind is recognised by its word inside the first key. A key that holds none of the
        // words still pays, but shows no toast.
        if (firstKey.find(kind->word) == firstKey.npos) continue;
        Log("-----------------------------{}", kind->name);
        Log("{} 처치보상{}", seceondKey.find("Boss") != seceondKey.npos ? "보스" : "일반몹", amount);
        ToastPoints(*kind, ChangeMoney(amount));
        break;
    }
    return amount;
}

int RewardSystem::BossGiveCash() {
    return Rng().Range(1, 11);
}

double RewardSystem::NormalMonsterGiveCoin() {
    return AnnounceCoins(Calculator().MonsterHpCal());
}

double RewardSystem::BossMonsterGiveCoin() {
    return AnnounceCoins(Calculator().BossMonsterHpCal());
}

int RewardSystem::NormalMonsterGiveMercenaryPoint() {
    return FlatPoints(kMercenary);
}

int RewardSystem::NormalMonsterGiveEquipPoint() {
    return FlatPoints(kEquip);
}

int RewardSystem::NormalMonsterGivePetPoint() {
    return FlatPoints(kPet);
}

int RewardSystem::NormalMonsterGiveRunePoint() {
    return FlatPoints(kRune);
}

int RewardSystem::NormalMonsterGiveArtifactPoint() {
    return FlatPoints(kArtifact);
}

float RewardSystem::BossMonsterGivePoint(std::string_view keyName) {
    return Dravik_PublicData::Float(keyName);
}

int RewardSystem::BossGiveMercenaryPoint() {
    // Starts at 200 and grows by 200 with each full set of stages: after three sets it is 800.
    return BossesReached() * 200 + 200;
}

int RewardSystem::BossGivePetPoint() {
    return BossesReached() * 100 + 100;
}

void RewardSystem::GetGrade(int Grade) {
    for (const Dravik_Weapon& row : Dravik_Weapon::All()) {
        // Only appends, so the caller has to empty the list first or rows of an earlier grade stay
        // in the draw.
        if (row.Grade == Grade) gradelist.push_back(row.Index);
    }
}

void RewardSystem::GiveItem(int heroLv, int, int GiveItemCount, int) {
    if (gradelist.empty()) return;
    for (int i = 0; i < GiveItemCount; ++i) {
        const auto& row = Dravik_Weapon::At(gradelist[Rng().Range(0, static_cast<int>(gradelist.size()))]);
        // For a hero of level 10 the draw runs from 7 to 11 before it is made an int. At level 1
        // or below the piece is level 1.
        const int level = heroLv <= 1 ? 1 : base::ClampToInt(Rng().Range(0.7f * heroLv, heroLv + 1.0f));
        AddToList(MakeEquipment(row, level), Play().EquipList);
        Log("Get Item.....");
        if (HasRoomForToast()) {
            Toast(fmt::format("{}Lv.{} 획득", row.Name_Kor, level), Ui().EquipmentSprites.at(row.Index));
        }
    }
    Save({SaveKey::EquipDataList});
}

void RewardSystem::NormalMonsterGiveEquipment() {
    constexpr std::size_t kInventorySize = 100;
    if (Play().EquipList.size() > kInventorySize) return Toast("인벤토리 용량부족!", nullptr);

    // Each of the first rebirths opens a better grade, and every second one a further piece.
    const int rebirths = std::clamp(Player().Rebirth, 0, 6);
    const int bestGrade = std::min(rebirths, data::kGradeCount - 1);
    // The upper bound is left out. The lowest grade rises at three and at six rebirths: with 4
    // rebirths the draw runs from 1 up to 4, or to the last grade if that is lower.
    const int grade = Rng().Range(rebirths / 3, bestGrade + 1);
    gradelist.clear();
    GetGrade(grade);
    // With no rebirths this is one piece, with 4 it is one to three.
    GiveItem(HeroRecord().Lv, grade, Rng().Range(1, rebirths / 2 + 2), 1);
}

void RewardSystem::GiveRandomTicket() {
    // Equal weights for all tickets. The size follows kTickets, so a new ticket needs a weight
    // here too; one left out would be 0.
    constexpr float kWeights[std::size(kTickets)] = {1, 1, 1, 1};
    const Ticket& ticket = kTickets[static_cast<int>(ItemSystem::Choose(kWeights))];
    const int count = Rng().Range(1, 5);
    Player().*ticket.count += count;
    Save({SaveKey::PlayerData});

    const Sprite picture = Ui().GoodsSprites.at(Goods::refreshticket);
    Play().objectPoolSystem->BossRewardUiPool("RewardFrameUi", Ui().RewardFrames.at(0), picture, count,
                                              ticket.name, *Ui().bossRewardUi->RewardGrid);
    Toast(fmt::format("{} {}개 획득", ticket.name, count), picture);
}

void RewardSystem::GiveBossMonsterRewardTicket() {
    const float roll = Rng().Range(0.0f, 100.0f);
    if (roll <= 65) ++Player().Idle2hourTicket;
    if (roll >= 66 && roll <= 95) ++Player().RefreshTicket;
    if (roll >= 96) ++Player().Idle12HourTicket;
    Save({SaveKey::PlayerData});
}

}  // namespace Quorvel::qox
