/*
 * Sets the countdowns of the rebirth wait and of single chests from their stored finish times
 * whenever the server gives its time. Both requests go through DataManager, which has already
 * pulled overlong finishes back when the handlers here run.
 */
#include "frame/LoginTimeChecker.h"

#include "frame/DataManager.h"
#include "frame/Game.h"
#include "frame/SavedState.h"

using base::DateTime;

namespace {

float ReportSecondsLeft(DateTime finish, DateTime now, std::string_view subject) {
    // Kept signed for the log, where a negative number means that the finish had passed.
    const auto seconds = static_cast<float>(finish.SecondsSince(now));
    Log("lefttime= {} 완료시간= {}/ 로그인시간= {}", seconds, finish.ToText(), now.ToText());
    Log("{}{}{}", seconds, seconds < 0 ? "완료시간을 넘겨서 접속했음. " : "완료시간을 못넘기고 접속했음. ",
        subject);
    return SecondsLeft(finish, now);
}

// While a wait's renewal is out its finish is only an estimate, and the local countdown knows better.
bool IsSettled(const std::string& key) {
    return !World().dataManager->IsRenewing(key);
}

}  // namespace

void LoginTimeChecker::StartTimeCheckForRebirth() {
    World().dataManager->RequestServerTime(Guard([](std::optional<DateTime> now) {
        if (!now || !IsSettled(saved::kRebirthTimeKey)) return;
        Player().RebirthTimeLeft = ReportSecondsLeft(Player().RebirthTimeDt, *now, "Player");
    }));
}

void LoginTimeChecker::StartTimeCheck(const std::string& keyName) {
    World().dataManager->RequestServerTime(Guard([keyName](std::optional<DateTime> now) {
        const auto timer = Play().TimeChestBoxDataDic.find(keyName);
        // The timer is looked up when the answer comes, not when it was asked for. A failed answer
        // leaves the countdown as it was.
        if (!now || !IsSettled(keyName) || timer == Play().TimeChestBoxDataDic.end()) return;
        timer->second.LeftTime = ReportSecondsLeft(timer->second.FinishTime, *now, keyName);
    }));
}
