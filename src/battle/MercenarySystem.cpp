/*
 * Creates the mercenaries' field objects, puts hired ones on the field and resolves their attacks.
 * Records, objects, cached hits and routines lie in parallel lists indexed by mercenary number, so
 * their order must match. SetMercenaryObjList must run before MercenaryOn, which uses its rings,
 * objects and routines. Each hit then reads the cached numbers, so a change of stats shows only
 * after ReCalculateMercenaryStatus.
 */
#include "battle/MercenarySystem.h"

#include "battle/CalculatorSystem.h"
#include "battle/Formation.h"
#include "battle/MercenaryEntity.h"
#include "battle/MonsterEntity.h"
#include "battle/MonsterSystem.h"
#include "battle/StageSystem.h"
#include "frame/Game.h"
#include "frame/ObjectPoolSystem.h"

namespace Quorvel::qox {
namespace {

constexpr Seconds kAttackPeriod{1};
constexpr Seconds kPlacementPause{1};
constexpr Seconds kRecalculationPause{0.2};
constexpr float kEntranceX = 10;

MercenaryCalculateData CalculateHit(int num) {
    return {Calculator().TotalMercenaryAtk(num), Calculator().MercenaryGetCoin(num)};
}

MercenaryEntity& MakeFieldObject(int num) {
    MercenaryEntity& entity =
        *Instantiate("Prefabs/MercenaryEntity", *Ui().MercenariesTr).Get<MercenaryEntity>();
    entity.SetEntity();
    entity.mercenaryMoveComponent->SetComponent();
    entity.mercenaryStatusComponent->SetComponent(num);
    entity.mercenaryObjComponent->InstantiateMercenary(num);
    entity.SetComponent();
    // The object stays hidden until MercenaryOn shows it.
    entity.node().SetActive(false);
    return entity;
}

}  // namespace

void MercenarySystem::SetMercenaryList() {
    std::vector<MercenaryData>& list = Play().MercenaryDataList;
    // Counting from the present size keeps the loaded records and adds only the missing ones: with
    // 10 records and 12 rows, numbers 10 and 11 are appended.
    for (int i = static_cast<int>(list.size()); i < Dravik_Mercenary::CountEntities(); ++i) {
        MercenaryData& mercenary = list.emplace_back();
        mercenary.MercenaryNum = i;
        mercenary.Lv = 1;
        mercenary.isBuy = MercenaryData::IsBuy::N;
        mercenary.isEquip = MercenaryData::IsEquip::N;
    }
}

void MercenarySystem::ArrayMercenary(float radius, std::vector<Vec2>& list) {
    // Steps of 12 degrees give 30 points, and the factor turns degrees into radians. Entry 15 is
    // at 180 degrees, so a radius of 1 puts it at about (-1, 0); a negative radius mirrors the
    // ring through its centre.
    for (int degrees = 0; degrees < 360; degrees += 12) {
        const float angle = degrees * 0.017453292f;
        list.emplace_back(std::cos(angle) * radius, std::sin(angle) * radius);
    }
}

void MercenarySystem::SetMercenaryObjList() {
    ArrayMercenary(5, vertices);
    ArrayMercenary(1, Lastvertices);
    ArrayMercenary(-0.5f, Shortvertices);
    if (std::ssize(Play().MercenaryObjList) == Dravik_Mercenary::CountEntities()) return;

    for (const Dravik_Mercenary& row : Dravik_Mercenary::All()) {
        MercenaryEntity& entity = MakeFieldObject(row.Index);
        Play().MercenaryObjList.push_back(&entity.node());
        // The routines are only stored here, at the mercenary's index. MercenaryOn starts the
        // attack and the movement.
        MercenaryAtkRoutine.push_back(MercenaryAtk(row.Index));
        MercenaryMissileRoutine.push_back(ShootBullet(&entity.node(), row.EffectName.str()));
        MercenaryObjMoveRoutine.push_back(entity.mercenaryMoveComponent->MercenaryMove());
    }
}

void MercenarySystem::SetMercenaryAtkCal(int Num) {
    // Appends, so call it in order of mercenary number. ReCalculateMercenaryStatus looks the entry
    // up with at(), which throws if it has not been added yet.
    Play().MercenaryAtkCalList.push_back(CalculateHit(Num));
}

void MercenarySystem::ReCalculateMercenaryStatus(int num) {
    Play().MercenaryAtkCalList.at(num) = CalculateHit(num);
    // The party total is refreshed along with the single hit, because the gold of a tap and the
    // AutoDps readout are taken from it.
    Calculator().CacheAllMercenaryDps = Calculator().GetAllMercenaryAtk();
}

Routine MercenarySystem::RecalculateMercenarybySec() {
    for (int i = 0; i < std::ssize(Play().MercenaryDataList); ++i) {
        if (Play().MercenaryDataList[i].IsPlaced()) ReCalculateMercenaryStatus(i);
        // The pause follows unplaced mercenaries too, so one pass over 30 records takes about 6
        // seconds. Spreading the work keeps it out of a single frame.
        co_await kRecalculationPause;
    }
}

void MercenarySystem::LoadSavedEquipMercenary() {
    StartRoutine(PlaceHiredOneByOne());
}

Routine MercenarySystem::PlaceHiredOneByOne() {
    co_await kPlacementPause;
    for (int i = 0; i < std::ssize(Play().MercenaryDataList); ++i) {
        // Skipping ahead of the pause means that only hired mercenaries cost a second of waiting.
        if (!Play().MercenaryDataList[i].IsHired()) continue;
        // A large party is still arriving when a boss runs out of time, and must not fight on behind the
        // panel.
        while (Ui().BossLoseP->IsActive()) co_await NextFrame{};
        Play().MercenaryDataList[i].isEquip = MercenaryData::IsEquip::Y;
        MercenaryOn(i);
        Log("Mercenary{}is Equip", i);
        FieldMercenary(i).mercenaryNameComponent->SetMercenaryInfo(i);
        co_await kPlacementPause;
    }
}

void MercenarySystem::MercenaryOn(int Num) {
    MercenaryEntity& entity = FieldMercenary(Num);
    entity.node().SetActive(true);
    Log("Mercenary{}is Obj On", Num);
    MercenaryStatusComponent& status = *entity.mercenaryStatusComponent;
    status.mercenaryData.Lv = Play().MercenaryDataList.at(Num).Lv;

    // The index is drawn for the outer ring but used on the two inner ones, so the three must have
    // equal lengths. It also relies on Range leaving out its upper bound for integers.
    const int spot = Rng().Range(0, static_cast<int>(vertices.size()));
    const bool fromRight = Rng().Range(0, 2) == 1;
    const int height = Rng().Range(-5, 5);
    entity.mercenaryMoveComponent->StopWalking();
    entity.node().SetLocalPosition({fromRight ? kEntranceX : -kEntranceX, height});
    // A distant mercenary takes a point of the ring as it is. A close one takes only the x, within
    // half a unit of the middle, and stands 2 below the monster: with the monster at y 1.5 that is
    // -0.5.
    status.MyLocalPos = status.IsDistant()
                            ? Lastvertices[spot]
                            : Vec2{Shortvertices[spot].x, Play().CurrentMonster->LocalPosition().y - 2};
    // Must follow the line that sets MyLocalPos: Formation stores the drawn offset as the
    // difference between its chosen stand and that position.
    Ui().MercenariesTr->Get<Formation>()->Place(entity);

    // Starting a routine that runs changes nothing, so nobody attacks twice.
    StartRoutine(MercenaryAtkRoutine[Num]);
    StartRoutine(MercenaryObjMoveRoutine[Num]);
}

void MercenarySystem::MercenaryOff(int Num) {
    // Both routines are stopped before the object is hidden, so no hit lands from a mercenary who
    // has left. The record's isEquip is left to the caller.
    MercenaryAtkRoutine.at(Num).Stop();
    MercenaryObjMoveRoutine.at(Num).Stop();
    Play().MercenaryObjList.at(Num)->SetActive(false);
}

Routine MercenarySystem::MercenaryAtk(int mercenaryIndex) {
    for (;;) {
        // Waiting first means that a newly placed mercenary lands its first hit a second later.
        co_await kAttackPeriod;
        Hit(mercenaryIndex);
    }
}

void MercenarySystem::Hit(int mercenaryIndex) {
    // A copy, so the gold, the damage and the number shown belong to the same calculation.
    const MercenaryCalculateData hit = Play().MercenaryAtkCalList.at(mercenaryIndex);
    Play().monsterSystem->MercenaryMonsterHit();
    Calculator().GoldUp(hit.MercenaryTotalGetCoin, CalculatorSystem::who::Mercenary);
    MonsterStatus().MonsterHp -= hit.MercenaryTotalAtk;
    Play().objectPoolSystem->TextPool("TextThrowEffect", Vec2{0}, 0.5f, hit.MercenaryTotalAtk, "Mercenary");
    Ui().CheckMonsterHp();
    // Checked last, once the damage is taken and drawn. The hit points are not clamped: 5 left and
    // a hit of 8 pass -3 on.
    Play().stageSystem->StageCheck(MonsterStatus().MonsterHp);
}

// The name is taken by value because the routine outlives the call that creates it; a reference to
// a temporary string would dangle. The first shot comes ahead of the first wait.
Routine MercenarySystem::ShootBullet(Node* mercenarypos, std::string BulletName) {
    for (;;) {
        Play().objectPoolSystem->MercenaryEffectsPool(BulletName, mercenarypos->WorldPosition());
        co_await kAttackPeriod;
    }
}

}  // namespace Quorvel::qox
