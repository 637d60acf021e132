#pragma once

#include <map>
#include <optional>

#include "base/Json.h"
#include "frame/Fwd.h"
#include "frame/PlayerData.h"
#include "frame/SaveKey.h"

// One line of a leaderboard.
struct TempRankData {
    std::string UserName;
    std::string Ranking;  // only in the player's own line
    std::string Score;    // only in the top lists
};

// The gateway to all that outlives a run: the local save, which alone decides what survives a restart, the
// backend's copies and leaderboards, and the waits that are kept as instants of server time.
class DataManager final : public Component {
public:
    PlayerData playerData;

    std::vector<TempRankData> TotalTapCountList;
    std::vector<TempRankData> RebirthList;
    std::vector<TempRankData> HighestStageList;
    std::vector<TempRankData> LoginDaysRankList;
    TempRankData MyTotalTapCountList;
    TempRankData MyRebirthList;
    TempRankData MyHighestStageList;
    TempRankData MyLoginDaysRankList;
    // A top list has been replaced by a newer answer.
    Signal<> onRankLoaded;

    // The local save. Saving only marks or stages; nothing reaches the file before the next commit.
    void SaveLocal(SaveKey key) { marked_ |= 1u << static_cast<unsigned>(key); }
    void SaveLocal(std::string_view saveName, const Json& dataList);
    void SaveAllLocal();
    // Writes all that was saved since the last commit in one transaction. Runs after every event.
    void Commit();
    // For purchases: true only when everything saved so far is on the disk itself.
    [[nodiscard]] bool CommitAndSync();
    void LoadAllLocal();
    void LoadSoundLocal();
    void LoadLocalPlayerData();
    // Ends a play start: keeps the save as the copy to recover from, and tells the player of a recovery.
    void FinishStart();
    void OnQuit() override;

    // The backend's copies of the save.
    void SaveToNanoo(std::string_view saveName, const Json& data);
    // Quits once the uploads are answered, or after three seconds.
    void SaveAllToNaNoo();
    void SaveGoodsToNanoo(const std::string& Key, double Count);
    void LoadFromNanoo(std::string_view saveName);
    void LoadAllFromNaNoo();

    // The leaderboards. A list or line that is passed in must be one of this object's own.
    void SaveMyRank(const std::string& RankKind, int score, const std::string& RankName);
    void SaveTotalMyRank();
    void LoadRank(const std::string& RankId, std::vector<TempRankData>& ranklist);
    void LoadTotalRank();
    void LoadMyRank(const std::string& RankId, TempRankData& rankdata);
    void LoadMyTotalRank();

    // The handler gets nothing if the request failed or its date does not parse. Guard it.
    void RequestServerTime(std::function<void(std::optional<base::DateTime>)> handler);

    // The stored timers. A chest key without a timer record is ignored.
    void LoadRebirthTime();
    void SaveNewRebirthTime();
    void SetBoxFinishTime(const std::string& key, base::DateTime now);
    void SaveNewChestBoxTimeEach(const std::string& key);
    // ReduceSec is negative.
    void SaveChestBoxAdsReduceTime(const std::string& key, float ReduceSec);
    bool IsRenewing(const std::string& key) const { return renewals_.contains(key); }

    // Spare: nothing uses these yet.
    bool SaveCheck = false;
    std::map<std::string, TempRankData> TotalGetCoinRankDic;
    std::vector<TempRankData> TotalGetCoinRankList, TotalGetMercenaryPointList, TotalGetPetPointList,
        TotalGetArtifactPointList, HeroTotalTapDmgRankList, TapCountPerSecRankList, SupportDPSRankList;
    TempRankData MyTotalGetCoinRankList, MyTotalGetMercenaryPointList, MyTotalGetPetPointList,
        MyTotalGetArtifactPointList, MyHeroTotalTapDmgRankList, MyTapCountPerSecRankList,
        MySupportDPSRankList;

private:
    struct ServerInstant {
        base::DateTime time;
        double gameTime = 0;
    };

    void StageMarkedKeys();
    void LoadStoredState();
    void ReplaceDamagedRest(const std::vector<std::string>& instants);
    void Upload(const std::string& recordKey, const std::string& value);
    Routine QuitAfterUploads();
    void NoteServerTime(base::DateTime now);
    void RequestChestTimers();
    void Renew(const std::string& key, double waitSeconds);
    void SetFinishTime(const std::string& key, base::DateTime finish);
    void KeepWithinWaits(base::DateTime now);

    // The parts of the save that this start could not read, by what they were given instead.
    struct ResetParts {
        std::vector<std::string_view> toEarlier;
        std::vector<std::string_view> toNew;
        std::vector<std::string_view> toService;
    };

    unsigned marked_ = 0;  // one bit for each SaveKey
    ResetParts resetParts_;
    bool isBehindTheCopy_ = false;  // this start went back to the copy of the last good start
    bool owesWriteWarning_ = false;
    double retryTime_ = 0;  // a write that failed is not repeated before this game time
    int uploadsOut_ = 0;
    Routine quitting_;
    std::optional<ServerInstant> lastServerTime_;
    // By timer key, the seconds that the latest unanswered renewal will add to the server's time.
    std::map<std::string, std::shared_ptr<double>> renewals_;
};
