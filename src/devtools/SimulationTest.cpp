/*
 * Runs developer buttons on the live game: they grant goods and items, raise levels, show the
 * results of the formulas and call the rankings and ads. Handlers that grant something change the
 * player's records in memory and then call the global Save with the keys of the changed lists. The
 * class has a Save of its own, which hides the global one inside its methods, hence the leading
 * colons there. That one writes two filtered lists to a separate development file.
 */
#include "devtools/SimulationTest.h"

#include <nlohmann/json.hpp>

#include "base/Assets.h"
#include "base/Settings.h"
#include "battle/CalculatorSystem.h"
#include "battle/HeroSystem.h"
#include "frame/AdmobSystem.h"
#include "frame/DataManager.h"
#include "frame/Game.h"
#include "frame/Host.h"
#include "frame/RecordJson.h"
#include "frame/UnityAdSystem.h"
#include "items/ItemSystem.h"
#include "screens/Collections.h"
#include "screens/hero/HeroP.h"
#include "storage/SaveFile.h"

using base::ToText;

namespace {

// Allows about ten taps a second at most.
constexpr Seconds kAutoTapPause{0.1};
constexpr int kGoodsGrant = 1'000'000;
constexpr int kPieceGrant = 100;
constexpr int kLevelGrant = 10;
// The mercenary whose total attack ends the dump. If the table has no such row, "-" is shown
// instead.
constexpr int kDumpedMercenary = 38;

// CountEntities() is one past the last position, so this relies on Range leaving out its upper
// end.
template <class Row>
const Row& AnyRow() {
    return Row::At(Rng().Range(0, Row::CountEntities()));
}

// Saves after each piece, so granting the whole table saves once per row.
void GiveEquipment(const Dravik_Weapon& row) {
    Play().EquipList.emplace_back(MakeEquipment(row, 1)).WeaponName = row.Name_Kor;
    Save({SaveKey::EquipDataList});
}

// Takes one rune or many; the rune screen is refreshed and the list saved once, after the last is
// added.
void GiveRunes(std::span<const Dravik_Rune> rows) {
    for (const Dravik_Rune& row : rows) Play().MyRuneList.push_back(MakeRune(row));
    Ui().heroP->SetRuneUi();
    Save({SaveKey::RuneDataList});
}

// Rounds to a whole number and writes it without an exponent: 1234567.8 becomes "1234568".
std::string AllDigits(double whole) {
    return fmt::format("{:.0f}", whole);
}

// Works on a copy, so the player's list keeps its other records. Positions close up: if only
// records 0 and 2 are bought, they are written as entries 0 and 1.
template <class Record>
Json Bought(std::vector<Record> records) {
    std::erase_if(records, [](const Record& record) { return record.isBuy != Record::IsBuy::Y; });
    return records;
}

}  // namespace

Routine SimulationTest::TapAutomatically() {
    for (;;) {
        // Read before the pause, so a switch takes effect one round late: turned on during a
        // pause, it does not tap at the end of that pause; turned off, it still taps once.
        const bool wasOn = isAuto;
        co_await kAutoTapPause;
        if (wasOn) Play().heroSystem->OnClickTouch();
    }
}

void SimulationTest::OnclickDebug() {
    isDebug = !isDebug;
    DebugObj->SetActive(isDebug);
}

void SimulationTest::OnClickGetAllGoods() {
    PlayerData& p = Player();
    for (double* balance : {&p.Gold, &p.ArtifactPoint, &p.EquipPoint, &p.MercenaryPoint, &p.PetPoint,
                            &p.RunePoint, &p.SkillPoint}) {
        *balance += kGoodsGrant;
    }
    // Added apart from the loop, which goes through pointers to double.
    p.Cash += kGoodsGrant;
    RefreshGoods();
    ::Save({SaveKey::PlayerData});
}

void SimulationTest::OnClickAllMercenaryGet() {
    // Adds pieces to mercenaries that are not hired as well.
    for (MercenaryData& mercenary : Play().MercenaryDataList) mercenary.Piece += kPieceGrant;
    ::Save({SaveKey::MercenaryDataList});
}

void SimulationTest::OnClickGetAllEquip() {
    // Compares only the counts. From an empty list, one press adds each row once and the next
    // press does nothing.
    if (std::ssize(Play().EquipList) == Dravik_Weapon::CountEntities()) return;
    std::ranges::for_each(Dravik_Weapon::All(), GiveEquipment);
}

void SimulationTest::OnClickGetAllRune() {
    if (std::ssize(Play().MyRuneList) == Dravik_Rune::CountEntities()) return;
    GiveRunes(Dravik_Rune::All());
}

void SimulationTest::OnClickHeroLvUp() {
    OnClickLvUpHero();
    // Must follow the level change, so that the stored total is worked out from the new level.
    Play().TotalHeroAtk = Calculator().TotalHeroTapDmg();
}

void SimulationTest::OnClickLvUpHero() {
    // Five levels below kMaxHeroLv, a press adds 5 instead of 10.
    HeroRecord().Lv = std::min(HeroRecord().Lv + kLevelGrant, HeroP::kMaxHeroLv);
    ::Save({SaveKey::HeroData});
}

void SimulationTest::OnClickAllCalculateB() {
    const CalculatorSystem& c = Calculator();
    const std::pair<const char*, std::string> lines[] = {
        {"TotalHeroTapDmg= ", ToText(c.TotalHeroTapDmg())},
        {"\nHeroLvDmg= ", ToText(c.HeroLvDmg())},
        {"\nHeroEquipDmg= ", ToText(c.HeroEquipDmg())},
        {"\nHeroRuneDmg= ", ToText(c.HeroRuneDmg())},
        {"\nHeroPetDmg= ", ToText(c.HeroPetDmg())},
        {"\nHeroPassiveSkillDmg= ", AllDigits(c.HeroPassiveSkillDmg())},
        {"\nHeroArtifactDmg= ", AllDigits(c.HeroArtifactDmg())},
        {"\nHeroTapDmgCriticlaRate= ", ToText(c.HeroTapDmgCriticlaRate())},
        {"\nHeroTapCriticalDmgValue= ", ToText(c.HeroTapCriticalDmgValue())},
        {"\nHeroTapGetCoinCriticalRate= ", ToText(c.HeroTapGetCoinCriticalRate())},
        {"\nHeroTapGetCoinCriticalValue= ", AllDigits(c.HeroTapGetCoinCriticalValue())},
        {"\nMonsterHpCal= ", ToText(c.MonsterHpCal())},
        {"\nBossMonsterHpCal= ", ToText(c.BossMonsterHpCal())},
        {"\nHeroLvUpgradePrice= ", AllDigits(c.HeroLvUpgradePrice())},
        {"\nHeroGetCoin= ", ToText(c.HeroGetCoin())},
        {"\nMercenaryArtifactDmgPerSec", ToText(c.MercenaryArtifactDmgPerSec())},
        {"TotalMercenaryAtk",
         Dravik_Mercenary::Find(kDumpedMercenary) ? ToText(c.TotalMercenaryAtk(kDumpedMercenary)) : "-"},
    };
    std::string dump;
    // Adds nothing between the entries: the labels bring their own line breaks and equals signs.
    for (const auto& [label, value] : lines) dump += label + value;
    AllCalculateTxt->Set(dump);
}

// Sets up a case from the fields of this component and shows what the formulas make of it. The
// levels go into the player's own records and are saved, so they remain after the test.
void SimulationTest::MercenaryCalB() {
    // Checked before anything is changed, because the number is later used as a position in
    // MercenaryDataList.
    if (!Dravik_Mercenary::Find(mercenaryNum)) return ShowNotice("그 번호의 용병이 없습니다.");
    for (int position = 0; const TestArtifactClass& wanted : ArtifactList) {
        Log("ArtifactList Count {}", position++);
        // An unknown artifact is logged but skipped, since its number is a position in the
        // player's list too.
        if (!Dravik_Artifact::Find(wanted.ArtifactNum)) continue;
        ArtifactData& artifact = Play().MyArtifactDataList[wanted.ArtifactNum];
        artifact.isGet = ArtifactData::IsGet::Y;
        artifact.Lv = std::clamp(wanted.ArtifactLv, 1, collections::kMaxLv);
    }
    // The siege weapon may stay at level 0, while an entered 0 becomes 1 for artifacts and the
    // mercenary.
    SiegeRecord().Lv = std::clamp(SiegeWeaponLv, 0, collections::kMaxSiegeLv);
    Play().MercenaryDataList[mercenaryNum].Lv = std::clamp(MercenaryLv, 1, collections::kMaxLv);
    ::Save({SaveKey::ArtifactDataList, SaveKey::SiegeWeaponData, SaveKey::MercenaryDataList});

    // The formulas run only after all the levels are written, so that the results belong to the
    // case just set up.
    const CalculatorSystem& c = Calculator();
    TotalAtk->Set(ToText(c.TotalMercenaryAtk(mercenaryNum)));
    DpsDmg->Set(ToText(c.MercenaryDpsDmg(mercenaryNum)));
    ArtifactDmg->Set(ToText(c.MercenaryArtifactDmgPerSec()));
    GetCoinPerSec->Set(ToText(c.MercenaryLvgetCoinPerSec(mercenaryNum)));
    SiegeWeaponDps->Set(ToText(c.MercenarySiegeWeaponDpsDmg()));
    PassiveSkillDps->Set(AllDigits(c.MercenaryPassiveSkillDpsDmg(mercenaryNum)));
}

void SimulationTest::ArtifactRulletB() {
    // The row's Index doubles as the position in MyArtifactDataList, so that list needs an entry
    // for each table row, in the same order.
    const int num = AnyRow<Dravik_Artifact>().Index;
    Log("유물 R{}", num);
    if (ArtifactData& artifact = Play().MyArtifactDataList[num]; artifact.IsOwned()) {
        // An artifact that is already owned pays one point and keeps its level.
        Player().ArtifactPoint += 1;
    } else {
        artifact.isGet = ArtifactData::IsGet::Y;
        artifact.Lv = 1;
    }
    ::Save({SaveKey::ArtifactDataList, SaveKey::PlayerData});
}

void SimulationTest::MercenaryRulletB() {
    const int num = AnyRow<Dravik_Mercenary>().Index;
    Log("MercenaryR={}", num);
    // Works like the artifact draw: a mercenary already hired gives a point, a new one starts at
    // level 1.
    if (MercenaryData& mercenary = Play().MercenaryDataList[num]; mercenary.IsHired()) {
        Player().MercenaryPoint += 1;
    } else {
        mercenary.isBuy = MercenaryData::IsBuy::Y;
        mercenary.Lv = 1;
        Log("MercenaryBought!{}", num);
    }
    ::Save({SaveKey::MercenaryDataList, SaveKey::PlayerData});
}

void SimulationTest::EquipmentRulletB() {
    const Dravik_Weapon& row = AnyRow<Dravik_Weapon>();
    // Adds a new piece even if the player already has the same one.
    GiveEquipment(row);
    Log("Random EquipGet={}Grade={}", row.Index, row.Grade);
}

void SimulationTest::RuneRulletB() {
    // A span of length 1 over the table's own row, which outlives the call.
    GiveRunes({&AnyRow<Dravik_Rune>(), 1});
}

void SimulationTest::BuffCardRulletB() {
    // Each draw adds a new, unequipped card at level 1, whether or not the player holds the same
    // one.
    Play().BuffCardDataList.push_back(
        {.BuffCardNum = AnyRow<Dravik_BuffCard>().Index, .Lv = 1, .isEquip = BuffCardData::IsEquip::N});
    ::Save({SaveKey::BuffCardDataList});
}

void SimulationTest::Save() {
    const Host& host = *Host::instance;
    // Stays false after an exception and after any commit result but Saved, so both lead to the
    // failure notice.
    bool isSaved = false;
    try {
        storage::SaveFile file(host.dataFolder / kSaveFolder, host.settings.savePassword);
        // Both lists are handed over before the one Commit, whose result decides the notice.
        file.Save("MercenaryDataList", Bought(Play().MercenaryDataList));
        file.Save("BuffCardDataList", Bought(Play().BuffCardDataList));
        isSaved = file.Commit() == storage::CommitResult::Saved;
    } catch (const base::FatalError& error) {
        Log("{}", error.what());
    }
    ShowNotice(isSaved ? "개발용 파일에 저장했습니다." : "개발용 파일에 저장하지 못했습니다.");
}

// The three ranking buttons only pass the call on to the data manager and show no result
// themselves.
void SimulationTest::SaveTotalMyRank() {
    World().dataManager->SaveTotalMyRank();
}

void SimulationTest::LoadMyTotalRank() {
    World().dataManager->LoadMyTotalRank();
}

void SimulationTest::LoadTotalRank() {
    World().dataManager->LoadTotalRank();
}

// The two ad buttons call separate ad systems, so each can be tried by itself.
void SimulationTest::OnClickShowAds() {
    World().unityAdSystem->ShowRewardedAd();
}

void SimulationTest::OnClickShowAdmobAd() {
    World().admobSystem->OnBtnViewAdClicked();
}
