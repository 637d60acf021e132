/*
 * Keeps the finish times of the rebirth wait and the chest waits, measured against server time
 * rather than the device clock. Each answer passes through RequestServerTime, which lets
 * NoteServerTime record it and pull overlong finishes back before the caller's handler runs.
 * SetFinishTime is the shared way to change a finish: it updates the record in memory and saves
 * it, then saves the instant under the wait's own key, where LoadInstant finds it. Renew starts a
 * wait from an estimate and replaces that when the server answers, with renewals_ telling which
 * request is still current.
 */
#include <nlohmann/json.hpp>

#include "frame/DataManager.h"
#include "frame/Game.h"
#include "frame/Host.h"
#include "frame/PlayManager.h"
#include "frame/PlayNanooManager.h"
#include "frame/SavedState.h"
#include "frame/SceneUpdate.h"
#include "items/ChestBoxEntity.h"
#include "online/Backend.h"
#include "storage/SaveFile.h"

using base::DateTime;
using saved::kRebirthTimeKey;

namespace {

// The finish of a rebirth wait that began before any server time was known; the first answer replaces it.
DateTime UndatedFinish() {
    // NoteServerTime recognises this value by equality, also in a record loaded from a save, so it
    // has to stay the same and must not occur as a real finish.
    return DateTime(9999, 12, 31, 23, 59, 58);
}

// StartTimeLeft is in milliseconds, so 90000 gives a wait of 90 seconds.
double ChestWait(const std::string& key) {
    return Dravik_ChestBox::AtKey(key).StartTimeLeft / 1000.0;
}

// A finish further off than the wait itself was set while the clock stood ahead, and the wait counts from
// now.
DateTime WithinWait(DateTime finish, DateTime now, double waitSeconds) {
    // With a wait of 3600 seconds, a finish 5000 seconds ahead becomes now plus 3600, while one
    // 1200 seconds ahead or already past is kept.
    return finish.SecondsSince(now) > waitSeconds ? now.AddSeconds(waitSeconds) : finish;
}

std::optional<DateTime> LoadInstant(const std::string& key) {
    const std::optional<Json> value = Host::instance->saveFile.Load(key);
    return value && value->is_string() ? DateTime::Parse(value->get<std::string>()) : std::nullopt;
}

}  // namespace

void DataManager::RequestServerTime(std::function<void(std::optional<DateTime>)> handler) {
    PlayNanooManager::instance->AsPlayer().ServerTime(Guard([this, handler](const online::Answer& answer) {
        const std::string date = answer.dictionary.Text("date");
        // The handler is called on failure too, with nullopt, as it is when the date can't be
        // parsed.
        const std::optional<DateTime> now = answer.Succeeded() ? DateTime::Parse(date) : std::nullopt;
        Log("{}", now ? date : "실패");
        if (now) NoteServerTime(*now);
        handler(now);
    }));
}

void DataManager::NoteServerTime(DateTime now) {
    // The engine's clock is kept beside the server time so that Renew can work out the present
    // server time without asking.
    lastServerTime_ = {now, Engine::Current().Time()};
    // This has to come before KeepWithinWaits, which would cut the placeholder down to a full wait
    // from now and lose the seconds already counted down.
    if (playerData.RebirthTimeDt == UndatedFinish()) {
        SetFinishTime(kRebirthTimeKey, now.AddSeconds(playerData.RebirthTimeLeft));
    }
    KeepWithinWaits(now);
}

void DataManager::KeepWithinWaits(DateTime now) {
    const auto keep = [&](const std::string& key, DateTime finish, double wait, float& secondsLeft) {
        // The countdown is capped as well as the finish, but only a changed finish is saved.
        secondsLeft = std::min(secondsLeft, static_cast<float>(wait));
        if (const DateTime within = WithinWait(finish, now, wait); within != finish)
            SetFinishTime(key, within);
    };
    keep(kRebirthTimeKey, playerData.RebirthTimeDt, PlayerData::FullRebirthWait(),
         playerData.RebirthTimeLeft);
    // Chest timers belong to the play scene, so without it only the rebirth wait is checked.
    // SetFinishTime looks chests up without inserting, which keeps this loop over the same
    // dictionary valid.
    if (!PlayManager::instance) return;
    for (auto& [key, timer] : Play().TimeChestBoxDataDic)
        keep(key, timer.FinishTime, ChestWait(key), timer.LeftTime);
}

void DataManager::SetFinishTime(const std::string& key, DateTime finish) {
    if (key == kRebirthTimeKey) {
        playerData.RebirthTimeDt = finish;
        SaveLocal(SaveKey::PlayerData);
    } else {
        // A key other than the rebirth one is taken for a chest, and at() throws if it has no
        // timer yet, so callers make sure of the entry first.
        Play().TimeChestBoxDataDic.at(key).FinishTime = finish;
        SaveLocal(SaveKey::TimeChestBoxDataDic);
    }
    SaveLocal(key, finish);
}

// The finish is first stored from the last known server time, together with what the wait pays for, so that
// neither an outage nor closing the game before the answer skips the wait.
void DataManager::Renew(const std::string& key, double waitSeconds) {
    const double now = Engine::Current().Time();
    // If the server said 12:00:00 at game second 100, a wait of 600 seconds begun at game second
    // 130 is stored as ending at 12:10:30.
    SetFinishTime(key, lastServerTime_
                           ? lastServerTime_->time.AddSeconds(now - lastServerTime_->gameTime + waitSeconds)
                           : UndatedFinish());

    // The pointer marks this renewal: a second Renew of the same key stores another one, and the
    // older answer then finds that it no longer matches. The number behind it stays adjustable
    // until the answer comes.
    const auto wait = renewals_[key] = std::make_shared<double>(waitSeconds);
    RequestServerTime(Play().Guard([this, key, wait](std::optional<DateTime> serverTime) {
        const auto latest = renewals_.find(key);
        if (latest == renewals_.end() || latest->second != wait) return;
        renewals_.erase(latest);
        // Without a server time the first stored finish stands.
        if (serverTime) SetFinishTime(key, serverTime->AddSeconds(*wait));
    }));
}

void DataManager::LoadRebirthTime() {
    // The instant under its own key wins over the one in the player record, which is used only to
    // fill a missing or unreadable entry.
    if (const auto stored = LoadInstant(kRebirthTimeKey)) {
        playerData.RebirthTimeDt = *stored;
    } else {
        SaveLocal(kRebirthTimeKey, playerData.RebirthTimeDt);
    }
}

void DataManager::SaveNewRebirthTime() {
    Renew(kRebirthTimeKey, PlayerData::FullRebirthWait());
}

void DataManager::RequestChestTimers() {
    RequestServerTime(Play().Guard([this](std::optional<DateTime> now) {
        if (!now) return;
        for (const Dravik_ChestBox& chest : Dravik_ChestBox::All()) {
            // Chests with a wait of zero get no timer. The ready flag below is set only after the
            // others have theirs, and not at all if the server time is missing.
            if (chest.StartTimeLeft != 0) SetBoxFinishTime(chest.keyName.str(), *now);
        }
        Ui().chestBoxEntity->SetEntity();
        Play().sceneUpdate->isReadyCheckTime = true;
    }));
}

void DataManager::SetBoxFinishTime(const std::string& key, DateTime now) {
    // Creates the entry if needed, which SetFinishTime relies on. The reference then sees the new
    // finish when the seconds left are worked out.
    TimeChestBoxData& timer = Play().TimeChestBoxDataDic[key];
    const double wait = ChestWait(key);
    SetFinishTime(key, WithinWait(LoadInstant(key).value_or(now.AddSeconds(wait)), now, wait));
    timer.LeftTime = SecondsLeft(timer.FinishTime, now);
}

void DataManager::SaveNewChestBoxTimeEach(const std::string& key) {
    if (Play().TimeChestBoxDataDic.contains(key)) Renew(key, ChestWait(key));
}

void DataManager::SaveChestBoxAdsReduceTime(const std::string& key, float ReduceSec) {
    const auto timer = Play().TimeChestBoxDataDic.find(key);
    if (timer == Play().TimeChestBoxDataDic.end()) return;
    SetFinishTime(key, timer->second.FinishTime.AddSeconds(ReduceSec));
    // A pending renewal will overwrite the finish with server time plus its wait, so the wait has
    // to change too. With 3600 seconds and a ReduceSec of -600, the answer then sets 3000.
    if (IsRenewing(key)) *renewals_.at(key) += ReduceSec;
}
