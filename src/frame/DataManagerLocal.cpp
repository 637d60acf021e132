#include <nlohmann/json.hpp>

#include "frame/DataManager.h"
#include "frame/Game.h"
#include "frame/Host.h"
#include "frame/MainUiManager.h"
#include "frame/SaveRepair.h"
#include "frame/SavedState.h"
#include "frame/SoundManager.h"
#include "storage/SaveFile.h"

namespace {

constexpr double kWriteRetrySeconds = 1;

constexpr const char* kWriteFailed =
    "진행 상황을 저장하지 못했습니다.\n저장 공간을 확인해 주세요.\n공간이 생기면 자동으로 다시 저장합니다.";
constexpr const char* kRecoveredFromCopy =
    "저장 파일을 읽을 수 없어\n지난 접속 때의 백업으로 복구했습니다.\n읽지 못한 파일은 따로 보관했습니다.";
constexpr const char* kRecoveredFromEmpty =
    "저장 파일을 읽을 수 없어\n처음부터 새로 시작합니다.\n읽지 못한 파일은 따로 보관했습니다.";

storage::SaveFile& File() {
    return Host::instance->saveFile;
}

struct StoredValue {
    SaveKey key;
    Json value;
};

// The chest timers are left out: they are made from their finish instants once the server time is known.
std::vector<StoredValue> ReadStoredValues() {
    std::vector<StoredValue> values;
    for (int i = 0; i < saved::kKeyCount; ++i) {
        const auto key = static_cast<SaveKey>(i);
        if (key == SaveKey::TimeChestBoxDataDic) continue;
        if (auto value = File().Load(saved::NameOf(key))) values.push_back({key, std::move(*value)});
    }
    return values;
}

bool IsInstantOrAbsent(std::string_view key) {
    const std::optional<Json> value = File().Load(key);
    return !value || (value->is_string() && base::DateTime::Parse(value->get<std::string>()));
}

bool IsWellFormed(const std::vector<StoredValue>& values) {
    return std::ranges::all_of(values,
                               [](const auto& stored) { return saved::Fits(stored.key, stored.value); }) &&
           std::ranges::all_of(Dravik_ChestBox::All(), IsInstantOrAbsent, &Dravik_ChestBox::keyName) &&
           IsInstantOrAbsent(saved::kRebirthTimeKey);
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

void DataManager::LoadStoredState() {
    // Each rejection falls further back: to the last good copy, then to an empty file.
    std::vector<StoredValue> values;
    while (!IsWellFormed(values = ReadStoredValues())) File().Reject();

    for (const auto& [key, value] : values) {
        saved::Restore(key, value);
        // A repair may span several keys, which must not reach the file one by one.
        SaveLocal(key);
    }
    saved::RepairPlayer(playerData);
    saved::RepairCollections();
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

void DataManager::FinishStart() {
    File().KeepGoodCopy();
    if (File().recovery() == storage::Recovery::FromCopy) ShowNotice(kRecoveredFromCopy);
    if (File().recovery() == storage::Recovery::FromEmpty) ShowNotice(kRecoveredFromEmpty);
}

// Before the play scene there is nothing to store, and the record is not the player's yet.
void DataManager::OnQuit() {
    if (PlayManager::instance) Save({SaveKey::PlayerData, SaveKey::BgSoundVolume, SaveKey::EfxSoundVolume});
}
