/*
 * Sends copies of the save to the backend and exchanges scores with its leaderboards. Both kinds
 * of save go through Upload, which counts unanswered requests in uploadsOut_; SaveAllToNaNoo sends
 * its keys and then starts QuitAfterUploads, which watches that count. Loaded copies are only
 * logged. The functions for all boards walk kBoards and hand each entry to their counterpart for a
 * single board. Answers arrive in handlers, so a call returns before its result is there.
 */
#include <nlohmann/json.hpp>

#include "base/Settings.h"
#include "frame/DataManager.h"
#include "frame/Game.h"
#include "frame/Host.h"
#include "frame/PlayNanooManager.h"
#include "frame/SavedState.h"
#include "online/Backend.h"

namespace {

constexpr int kTopListLength = 50;
constexpr double kQuitPatienceSeconds = 3;

// What SaveAllToNaNoo writes. The two sound volumes are not among them, nor are the buff cards and
// the siege weapon.
constexpr SaveKey kBackedUpKeys[] = {SaveKey::EquipDic,         SaveKey::RuneDic,
                                     SaveKey::NextVersion,      SaveKey::MercenaryDataList,
                                     SaveKey::ArtifactDataList, SaveKey::PetDataList,
                                     SaveKey::RuneDataList,     SaveKey::EquipDataList,
                                     SaveKey::HeroData,         SaveKey::PlayerData,
                                     SaveKey::SkillList,        SaveKey::QuestDataList,
                                     SaveKey::AchiveDataList,   SaveKey::TimeChestBoxDataDic};

using BoardCodes = base::Settings::Boards;

// Member pointers tie a board's code to the score it takes and the places its answers go, so one
// loop serves all the boards. A new board needs only a new entry.
struct Board {
    std::string BoardCodes::*code;
    int PlayerData::*score;
    const char* label;
    std::vector<TempRankData> DataManager::*topList;
    TempRankData DataManager::*ownLine;

    // Looked up on each call, because the table is constexpr while the codes come from the
    // settings at run time.
    const std::string& Code() const { return Host::instance->settings.boards.*code; }
};

constexpr Board kBoards[] = {
    {&BoardCodes::totalTapCount, &PlayerData::TotalTapCount, "TotalTapCountRank",
     &DataManager::TotalTapCountList, &DataManager::MyTotalTapCountList},
    {&BoardCodes::totalRebirth, &PlayerData::Rebirth, "TotalRebirthRank", &DataManager::RebirthList,
     &DataManager::MyRebirthList},
    {&BoardCodes::highestStage, &PlayerData::HighestStage, "HighestStageRank", &DataManager::HighestStageList,
     &DataManager::MyHighestStageList},
    {&BoardCodes::loginDays, &PlayerData::TotalLoginDays, "LoginDaysRank", &DataManager::LoginDaysRankList,
     &DataManager::MyLoginDaysRankList},
};

online::Backend& Backend() {
    return PlayNanooManager::instance->AsPlayer();
}

std::string RecordKey(std::string_view saveName) {
    // The user's id in front keeps the records of different players apart.
    return PlayNanooManager::instance->UserId + std::string(saveName);
}

}  // namespace

void DataManager::Upload(const std::string& recordKey, const std::string& value) {
    // Counted before the request, so that even an immediate answer could not take the count below
    // zero.
    ++uploadsOut_;
    Backend().StorageSave(recordKey, value, true, Guard([this](const online::Answer& answer) {
                              // A failed upload counts as answered too, or it would hold up
                              // quitting until the deadline.
                              --uploadsOut_;
                              Log(" Save {}", answer.Succeeded() ? "Success" : "Fail");
                          }));
}

void DataManager::SaveToNanoo(std::string_view saveName, const Json& data) {
    // Invalid UTF-8 is replaced, where dump would otherwise throw and the upload would not be
    // sent.
    Upload(RecordKey(saveName), data.dump(-1, ' ', false, Json::error_handler_t::replace));
}

void DataManager::SaveGoodsToNanoo(const std::string& Key, double Count) {
    // Key is used as it is, without the user's id that SaveToNanoo puts in front.
    Upload(Key, base::ToText(Count));
}

void DataManager::SaveAllToNaNoo() {
    // A second call while the first still waits would send everything again.
    if (quitting_.IsRunning()) return;
    // The uploads start before the routine, which would otherwise find a count of zero and quit at
    // once.
    for (const SaveKey key : kBackedUpKeys) SaveToNanoo(saved::NameOf(key), saved::Capture(key));
    quitting_ = StartRoutine(QuitAfterUploads());
}

Routine DataManager::QuitAfterUploads() {
    // Begun at time 100, the wait ends at 103 at the latest, and the game quits even with uploads
    // unanswered. Earlier uploads still under way are waited for as well.
    const double deadline = Engine::Current().Time() + kQuitPatienceSeconds;
    while (uploadsOut_ > 0 && Engine::Current().Time() < deadline) co_await NextFrame{};
    Log("Quit");
    Host::instance->wantsToQuit = true;
}

// The local save alone decides the state, so a copy is only ever looked at.
void DataManager::LoadFromNanoo(std::string_view saveName) {
    // The name is copied into the handler, since the text behind a string_view may be gone when
    // the answer comes.
    Backend().StorageLoad(RecordKey(saveName), [name = std::string(saveName)](const online::Answer& answer) {
        Log("{}: {}", name, answer.Succeeded() ? answer.dictionary.Text("value") : "실패");
    });
}

void DataManager::LoadAllFromNaNoo() {
    if (World().isTestLogin) return;
    for (const SaveKey key : kBackedUpKeys) LoadFromNanoo(saved::NameOf(key));
    // These two are not in kBackedUpKeys, so the loop above does not ask for them.
    LoadFromNanoo(saved::NameOf(SaveKey::BuffCardDataList));
    LoadFromNanoo(saved::NameOf(SaveKey::SiegeWeaponData));
}

void DataManager::SaveMyRank(const std::string& RankKind, int score, const std::string& RankName) {
    Backend().RecordScore(RankKind, score, RankName, [](const online::Answer& answer) {
        Log("{}", answer.Succeeded() ? "보스깨기-랭킹정보저장" : "실패");
    });
}

void DataManager::SaveTotalMyRank() {
    for (const Board& board : kBoards) SaveMyRank(board.Code(), playerData.*board.score, board.label);
}

void DataManager::LoadRank(const std::string& RankId, std::vector<TempRankData>& ranklist) {
    // The handler writes through the reference later, when a caller's local list would no longer
    // exist.
    Backend().TopList(RankId, kTopListLength, Guard([this, &ranklist](const online::Answer& answer) {
                          if (!answer.Succeeded()) return Log("실패");
                          // Leaves the earlier list in place and sends no signal.
                          ranklist.clear();
                          for (const online::Dictionary& entry : answer.dictionary.List("list")) {
                              // Ranking stays empty, so a line's place follows from its position
                              // in the list.
                              ranklist.push_back({entry.Text("nickname"), "", entry.Text("score")});
                          }
                          onRankLoaded.Emit();
                      }));
}

void DataManager::LoadTotalRank() {
    for (const Board& board : kBoards) LoadRank(board.Code(), this->*board.topList);
}

void DataManager::LoadMyRank(const std::string& RankId, TempRankData& rankdata) {
    // Fills in the name and rank only; unlike LoadRank, it emits no signal when the answer comes.
    Backend().PersonalRank(RankId, Guard([&rankdata](const online::Answer& answer) {
                               if (!answer.Succeeded()) return Log("실패");
                               rankdata.UserName = PlayNanooManager::instance->NickName;
                               rankdata.Ranking = ChangeMoney(answer.dictionary.Text("ranking"));
                           }));
}

void DataManager::LoadMyTotalRank() {
    for (const Board& board : kBoards) LoadMyRank(board.Code(), this->*board.ownLine);
}
