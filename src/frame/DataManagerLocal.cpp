#include <fmt/ranges.h>
#include <nlohmann/json.hpp>

#include "frame/DataManager.h"
#include "frame/Game.h"
#include "frame/Host.h"
#include "frame/MainUiManager.h"
#include "frame/RecordJson.h"
#include "frame/SaveRepair.h"
#include "frame/SavedState.h"
#include "frame/SoundManager.h"
#include "items/ClaimSystem.h"
#include "storage/SaveFile.h"

namespace {

constexpr double kWriteRetrySeconds = 1;

constexpr const char* kWriteFailed =
    "진행 상황을 저장하지 못했습니다.\n저장 공간을 확인해 주세요.\n공간이 생기면 자동으로 다시 저장합니다.";
constexpr const char* kRecoveredFromCopy =
    "저장 파일을 읽을 수 없어\n지난 접속 때의 백업으로 복구했습니다.\n읽지 못한 파일은 따로 보관했습니다.";
constexpr const char* kPartsReset = "저장 파일의 일부를 읽을 수 없어\n그 부분만 되돌렸습니다.";
constexpr const char* kRecoveredFromEmpty =
    "저장 파일을 읽을 수 없어\n처음부터 새로 시작합니다.\n읽지 못한 파일은 따로 보관했습니다.";
constexpr const char* kFellBehind =
    "저장 파일이 지난 접속 때보다 뒤처져 있어\n지난 접속 때의 백업으로 복구했습니다.\n찾은 파일은 따로 "
    "보관했습니다.";
constexpr const char* kDamagedAndBehind =
    "저장 파일의 일부가 손상되어\n지난 접속 때의 백업으로 복구했습니다.\n손상된 파일은 따로 보관했습니다.";
constexpr const char* kDamagedPartLeftOut =
    "저장 파일의 일부가 손상되어\n손상되기 전까지의 진행으로 이어 갑니다.\n손상된 파일은 따로 보관했습니다.";

// What only grows in play.
constexpr int PlayerData::*kGrowingTotals[] = {
    &PlayerData::TutorialProgress,       &PlayerData::Rebirth,          &PlayerData::TotalHighestStage,
    &PlayerData::TotalTapCount,          &PlayerData::TotalLoginDays,   &PlayerData::TotalGetCoin,
    &PlayerData::TotalGetMercenaryPoint, &PlayerData::TotalGetPetPoint, &PlayerData::TotalGetArtifactPoint,
};

storage::SaveFile& File() {
    return Host::instance->saveFile;
}

struct StoredValue {
    SaveKey key;
    Json value;
};

// The chest timers are left out: they are made from their finish instants once the server time is known. A
// damaged value is there as null.
std::vector<StoredValue> ReadStoredValues() {
    std::vector<StoredValue> values;
    for (int i = 0; i < saved::kKeyCount; ++i) {
        const auto key = static_cast<SaveKey>(i);
        if (key == SaveKey::TimeChestBoxDataDic) continue;
        if (auto value = File().Load(saved::NameOf(key))) values.push_back({key, std::move(*value)});
        if (File().IsDamaged(saved::NameOf(key))) values.push_back({key, Json()});
    }
    return values;
}

bool IsInstantOrAbsent(const std::optional<Json>& value) {
    return !value || (value->is_string() && base::DateTime::Parse(value->get<std::string>()));
}

bool IsStoredInstantUnusable(const std::string& key) {
    return File().IsDamaged(key) || !IsInstantOrAbsent(File().Load(key));
}

// The names that a player knows the parts of the save by.
std::string_view PartName(SaveKey key) {
    static constexpr std::string_view kNames[] = {
        "용병 장비", "용병 룬", "버전 정보", "배경음 음량",   "효과음 음량", "용병", "유물",
        "펫",        "영웅 룬", "영웅 장비", "버프 카드",     "공성 무기",   "영웅", "재화와 스테이지",
        "스킬",      "퀘스트",  "업적",      "무료 상자 시간"};
    static_assert(std::size(kNames) == saved::kKeyCount);
    return kNames[static_cast<int>(key)];
}

// A file without the record holds a new game. Nothing if the record has the wrong shape.
std::optional<PlayerData> ReadPlayer(const std::optional<Json>& value) {
    PlayerData player;
    try {
        if (value) from_json(*value, player);
        return player;
    } catch (const Json::exception&) {
        return std::nullopt;
    }
}

// Behind in some total and ahead in none: what was played since is lost, as when the side file is lost or
// cut.
bool IsBehind(const PlayerData& player, const PlayerData& other) {
    bool isBehind = false;
    for (const auto total : kGrowingTotals) {
        if (player.*total > other.*total) return false;
        isBehind |= player.*total < other.*total;
    }
    return isBehind;
}

// A record of the wrong shape or damaged is replaced alone, as any other key.
bool IsBehindTheGoodCopy() {
    const std::string_view key = saved::NameOf(SaveKey::PlayerData);
    const std::optional<Json> copy = File().LoadFromGoodCopy(key);
    if (!copy || File().IsDamaged(key)) return false;
    const std::optional<PlayerData> player = ReadPlayer(File().Load(key));
    const std::optional<PlayerData> earlier = ReadPlayer(copy);
    return player && earlier && IsBehind(*player, *earlier);
}

std::string Listed(const std::vector<std::string_view>& parts) {
    return fmt::format("{}", fmt::join(parts, ", "));
}

// A volume of the wrong shape is dealt with when the play scene loads the rest.
float ReadVolume(SaveKey key) {
    const std::optional<Json> value = File().Load(saved::NameOf(key));
    return value && value->is_number() ? static_cast<float>(std::clamp(value->get<double>(), 0.0, 1.0)) : 1;
}

}  // namespace

void DataManager::SaveLocal(std::string_view saveName, const Json& dataList) {
    File().Save(saveName, dataList);
    retryTime_ = 0;
}

void DataManager::SaveAllLocal() {
    marked_ = (1u << saved::kKeyCount) - 1;
}

void DataManager::StageMarkedKeys() {
    const unsigned marked = std::exchange(marked_, 0);
    if (!marked || !PlayManager::instance) return;
    for (int i = 0; i < saved::kKeyCount; ++i) {
        const auto key = static_cast<SaveKey>(i);
        if (marked & (1u << i)) SaveLocal(saved::NameOf(key), saved::Capture(key));
    }
}

void DataManager::Commit() {
    StageMarkedKeys();
    const double now = Engine::Current().Time();
    if (now >= retryTime_) {
        const storage::CommitResult result = File().Commit();
        if (result != storage::CommitResult::Saved) retryTime_ = now + kWriteRetrySeconds;
        if (result == storage::CommitResult::Failed) owesWriteWarning_ = true;
    }
    // The loading scene has no message box.
    if (owesWriteWarning_ && (PlayUiManager::instance || MainUiManager::instance)) {
        owesWriteWarning_ = false;
        ShowNotice(kWriteFailed);
    }
}

bool DataManager::CommitAndSync() {
    StageMarkedKeys();
    return File().CommitAndSync();
}

void DataManager::LoadAllLocal() {
    LoadStoredState();
    LoadSoundLocal();
    RequestChestTimers();
    LoadRebirthTime();
}

// A save that has fallen behind the copy of the last good start is kept aside and the copy taken instead.
// Then a value that does not fit its place is replaced by the one of the last good start, or else by the
// default, and all the rest is kept. The file as it was is kept aside first.
void DataManager::LoadStoredState() {
    isBehindTheCopy_ = IsBehindTheGoodCopy();
    if (isBehindTheCopy_) File().Reject();
    std::vector<StoredValue> values = ReadStoredValues();
    std::vector<SaveKey> damaged;
    for (const auto& [key, value] : values) {
        if (File().IsDamaged(saved::NameOf(key)) || !saved::Fits(key, value)) damaged.push_back(key);
    }
    std::vector<std::string> damagedInstants;
    for (const Dravik_ChestBox& chest : Dravik_ChestBox::All()) {
        if (IsStoredInstantUnusable(chest.keyName.str())) damagedInstants.push_back(chest.keyName.str());
    }
    if (IsStoredInstantUnusable(saved::kRebirthTimeKey)) damagedInstants.push_back(saved::kRebirthTimeKey);
    const bool areClaimsDamaged = Play().claimSystem->IsDamaged();
    if (!damaged.empty() || !damagedInstants.empty() || areClaimsDamaged) File().KeepAsideForInspection();

    resetParts_ = {};
    // The service's list of what it granted makes them good.
    resetParts_.toService = Play().claimSystem->ReplaceDamaged();
    for (const std::string& key : damagedInstants) {
        const std::optional<Json> earlier = File().LoadFromGoodCopy(key);
        // One left without an instant is started afresh when the server time comes.
        if (earlier && IsInstantOrAbsent(earlier)) SaveLocal(key, *earlier);
        (earlier && IsInstantOrAbsent(earlier) ? resetParts_.toEarlier : resetParts_.toNew)
            .push_back(key == saved::kRebirthTimeKey ? "환생 대기 시간" : "무료 상자 시간");
    }
    for (auto& [key, value] : values) {
        if (std::ranges::find(damaged, key) == damaged.end()) continue;
        const std::optional<Json> earlier = File().LoadFromGoodCopy(saved::NameOf(key));
        const bool isEarlierSound = earlier && saved::Fits(key, *earlier);
        value = isEarlierSound ? *earlier : saved::Capture(key);
        (isEarlierSound ? resetParts_.toEarlier : resetParts_.toNew).push_back(PartName(key));
        // At once, for the volumes, which are read from the file again.
        SaveLocal(saved::NameOf(key), value);
    }
    ReplaceDamagedRest(damagedInstants);
    for (auto* parts : {&resetParts_.toEarlier, &resetParts_.toNew}) {
        std::ranges::sort(*parts);
        parts->erase(std::ranges::unique(*parts).begin(), parts->end());
    }

    for (const auto& [key, value] : values) {
        saved::Restore(key, value);
        // A repair may span several keys, which must not reach the file one by one.
        SaveLocal(key);
    }
    saved::RepairPlayer(playerData);
    saved::RepairCollections();
}

// What the load does not read, such as a purchase's receipt, is there all the same: the copy's value, or
// null. An instant is left for its timer to start afresh.
void DataManager::ReplaceDamagedRest(const std::vector<std::string>& instants) {
    for (const std::string& key : File().DamagedKeys()) {
        if (std::ranges::find(instants, key) != instants.end()) continue;
        const std::optional<Json> earlier = File().LoadFromGoodCopy(key);
        SaveLocal(key, earlier.value_or(Json()));
        const bool isChests = key == saved::NameOf(SaveKey::TimeChestBoxDataDic);
        (earlier ? resetParts_.toEarlier : resetParts_.toNew)
            .push_back(isChests ? PartName(SaveKey::TimeChestBoxDataDic) : "그 밖의 기록");
    }
}

void DataManager::LoadSoundLocal() {
    SoundManager::instance->SetBgVolume(ReadVolume(SaveKey::BgSoundVolume));
    SoundManager::instance->EfxVolume = ReadVolume(SaveKey::EfxSoundVolume);
}

void DataManager::LoadLocalPlayerData() {
    if (const auto value = File().Load(saved::NameOf(SaveKey::PlayerData))) {
        playerData = PlayerData();
        saved::Restore(SaveKey::PlayerData, *value);
        saved::RepairPlayer(playerData);
        // The record's own copy of this instant may be the older one.
        LoadRebirthTime();
    }
}

// The copy is never replaced by a state with less progress, whatever brought the start to it.
void DataManager::FinishStart() {
    if (!IsBehindTheGoodCopy()) File().KeepGoodCopy();
    const storage::Recovery recovery = File().recovery();
    if (recovery == storage::Recovery::FromCopy) {
        ShowNotice(!isBehindTheCopy_       ? kRecoveredFromCopy
                   : File().IsLogDamaged() ? kDamagedAndBehind
                                           : kFellBehind);
    }
    if (recovery == storage::Recovery::FromEmpty) ShowNotice(kRecoveredFromEmpty);
    if (recovery == storage::Recovery::None && File().IsLogDamaged()) ShowNotice(kDamagedPartLeftOut);
    if (resetParts_.toEarlier.empty() && resetParts_.toNew.empty() && resetParts_.toService.empty()) return;
    std::string notice = kPartsReset;
    if (!resetParts_.toEarlier.empty())
        notice += "\n지난 접속 때의 백업으로: " + Listed(resetParts_.toEarlier);
    if (!resetParts_.toNew.empty()) notice += "\n처음 상태로: " + Listed(resetParts_.toNew);
    if (!resetParts_.toService.empty()) notice += "\n서버의 기록으로: " + Listed(resetParts_.toService);
    ShowNotice(notice + "\n읽지 못한 파일은 따로 보관했습니다.");
    resetParts_ = {};
}

// Before the play scene there is nothing to store, and the record is not the player's yet.
void DataManager::OnQuit() {
    if (PlayManager::instance) Save({SaveKey::PlayerData, SaveKey::BgSoundVolume, SaveKey::EfxSoundVolume});
}
