#include "items/ClaimSystem.h"

#include <nlohmann/json.hpp>

#include "frame/DataManager.h"
#include "frame/Game.h"
#include "frame/Host.h"
#include "frame/PlayNanooManager.h"
#include "items/RewardCodes.h"
#include "online/Backend.h"
#include "online/Secrets.h"
#include "storage/SaveFile.h"

namespace {

// Asked, not yet paid.
constexpr const char* kPendingKey = "PendingClaims";
// Paid, and not yet confirmed to the service.
constexpr const char* kPaidKey = "PaidClaims";
// The two lists above that were lost since the service last said what it granted.
constexpr const char* kLostKey = "LostClaimLists";
constexpr std::size_t kClaimDigits = 32;
constexpr std::size_t kMostListed = 100;
constexpr double kFirstRetrySeconds = 10;
constexpr double kLastRetrySeconds = 300;

using Kind = RewardClaim::Kind;
using End = RewardClaim::End;
using Ids = std::vector<std::string>;

online::Backend& Backend() {
    return PlayNanooManager::Instance().AsPlayer();
}

storage::SaveFile& File() {
    return Host::instance->saveFile;
}

std::optional<Kind> KindNamed(std::string_view name) {
    if (name == "mail") return Kind::Mail;
    if (name == "coupon") return Kind::Coupon;
    return std::nullopt;
}

std::string NameOf(Kind kind) {
    return kind == Kind::Coupon ? "coupon" : "mail";
}

// Nothing if the value is not a list of them or is damaged; an absent value is an empty list.
std::optional<std::vector<RewardClaim>> ReadPending() {
    const std::optional<Json> stored = File().Load(kPendingKey);
    if (File().IsDamaged(kPendingKey)) return std::nullopt;
    if (!stored) return std::vector<RewardClaim>();
    if (!stored->is_array()) return std::nullopt;
    std::vector<RewardClaim> claims;
    for (const Json& entry : *stored) {
        const auto text = [&](const char* key) -> const Json* {
            const auto found = entry.is_object() ? entry.find(key) : entry.end();
            return found != entry.end() && found->is_string() ? &*found : nullptr;
        };
        const Json *claim = text("claim"), *kind = text("kind"), *target = text("target");
        if (!claim || !kind || !target || claim->get_ref<const std::string&>().empty()) return std::nullopt;
        const std::optional<Kind> known = KindNamed(kind->get_ref<const std::string&>());
        if (!known) return std::nullopt;
        claims.push_back({claim->get<std::string>(), *known, target->get<std::string>()});
    }
    return claims;
}

std::optional<Ids> ReadIds(const char* key) {
    const std::optional<Json> stored = File().Load(key);
    if (File().IsDamaged(key)) return std::nullopt;
    if (!stored) return Ids();
    if (!stored->is_array()) return std::nullopt;
    Ids ids;
    for (const Json& id : *stored) {
        if (!id.is_string() || id.get_ref<const std::string&>().empty()) return std::nullopt;
        ids.push_back(id.get<std::string>());
    }
    return ids;
}

// After the load has replaced what did not read, the lists always read.
std::vector<RewardClaim> LoadPending() {
    return ReadPending().value_or(std::vector<RewardClaim>());
}

Ids LoadIds(const char* key) {
    return ReadIds(key).value_or(Ids());
}

// Staged: they reach the file with whatever else the event saves, such as the reward that closes a claim.
void StorePending(const std::vector<RewardClaim>& claims) {
    Json stored = Json::array();
    for (const RewardClaim& claim : claims) {
        stored.push_back({{"claim", claim.claim}, {"kind", NameOf(claim.kind)}, {"target", claim.target}});
    }
    World().dataManager->SaveLocal(kPendingKey, stored);
}

void StoreIds(const char* key, const Ids& ids) {
    World().dataManager->SaveLocal(key, ids);
}

bool Holds(const Ids& ids, std::string_view id) {
    return std::ranges::find(ids, id) != ids.end();
}

// The service must not grant, nor forget, what the save has not stored.
bool IsStored() {
    if (World().dataManager->CommitAndSync()) return true;
    Log("The claims cannot be stored yet");
    return false;
}

// A service that refuses confirmations keeps none, and cannot say what it granted either.
bool IsRefused(const online::Answer& answer) {
    return answer.NotFound() || answer.isRefused;
}

}  // namespace

void ClaimSystem::Claim(Kind kind, const std::string& target, std::function<void(End)> done) {
    std::vector<RewardClaim> claims = LoadPending();
    auto found = std::ranges::find_if(
        claims, [&](const RewardClaim& claim) { return claim.kind == kind && claim.target == target; });
    if (found == claims.end()) {
        claims.push_back({online::RandomHex(kClaimDigits), kind, target});
        StorePending(claims);
        found = std::prev(claims.end());
    }
    if (!IsStored()) {
        if (done) done(End::Open);
        return;
    }
    Send(*found, std::move(done));
}

void ClaimSystem::ResendClaims() {
    if (!IsStored()) return;
    for (const RewardClaim& claim : LoadPending()) Send(claim, nullptr);
    Confirm(LoadIds(kPaidKey));
    if (!LoadIds(kLostKey).empty()) ListGranted();
}

bool ClaimSystem::IsDamaged() const {
    return !ReadPending() || !ReadIds(kPaidKey) || !ReadIds(kLostKey);
}

std::vector<std::string_view> ClaimSystem::ReplaceDamaged() {
    std::vector<std::string_view> parts;
    std::optional<Ids> lost = ReadIds(kLostKey);
    // Without it, nothing that is in doubt can be decided.
    if (!lost) {
        lost = Ids{kPendingKey, kPaidKey};
        parts.push_back("보상 확인 기록");
    }
    if (!ReadPending()) {
        StorePending({});
        lost->push_back(kPendingKey);
        parts.push_back("받는 중인 보상");
    }
    if (!ReadIds(kPaidKey)) {
        StoreIds(kPaidKey, {});
        lost->push_back(kPaidKey);
        parts.push_back("받은 보상 기록");
    }
    // A save taken from the copy, or begun anew, holds the lists of an earlier start: a claim granted since
    // is in neither, and what it paid went with the state that was given up. The player hears of the
    // recovery.
    const bool isEarlier = File().recovery() != storage::Recovery::None;
    if (isEarlier) lost->push_back(kPendingKey);
    if (!parts.empty() || isEarlier) StoreIds(kLostKey, *lost);
    return parts;
}

void ClaimSystem::Send(const RewardClaim& claim, std::function<void(End)> done) {
    online::Backend& backend = Backend();
    auto finish = Guard([this, id = claim.claim, done = std::move(done)](const online::Answer& answer) {
        Finish(id, answer, done);
    });
    if (claim.kind == Kind::Mail) {
        backend.UseMail(claim.target, claim.claim, std::move(finish));
    } else {
        backend.UseCoupon(claim.target, claim.claim, std::move(finish));
    }
}

void ClaimSystem::Finish(const std::string& id, const online::Answer& answer,
                         const std::function<void(End)>& done) {
    std::vector<RewardClaim> claims = LoadPending();
    const auto found = std::ranges::find(claims, id, &RewardClaim::claim);
    End end = End::Open;
    if (found == claims.end()) {
        end = answer.Succeeded() ? End::Repeated : End::Refused;
    } else if (answer.Succeeded()) {
        // What the balance cannot take is granted all the same, and stays open until it can.
        const online::Dictionary& reward = answer.dictionary;
        const bool hasRoom =
            PaymentOf(reward.Text("item_code"), reward.Text("item_count")) != Payment::NoRoom;
        end = hasRoom ? End::Paid : End::NoRoom;
    } else if (IsRefused(answer)) {
        end = End::Refused;
    }
    if (found != claims.end() && (end == End::Paid || end == End::Refused)) {
        claims.erase(found);
        StorePending(claims);
    }
    if (end == End::Paid) {
        Ids paid = LoadIds(kPaidKey);
        paid.push_back(id);
        StoreIds(kPaidKey, paid);
        GrantRewardCode(answer.dictionary);
        retryDelay_ = 0;
        Confirm({id});
    }
    if (end != End::Paid) Log("실패");
    if (end == End::Open || end == End::NoRoom) KeepTrying();
    if (done) done(end);
}

void ClaimSystem::Confirm(Ids claims) {
    if (claims.empty()) return;
    if (!IsStored()) return KeepTrying();
    // The rest go with the next try.
    if (claims.size() > kMostListed) {
        claims.resize(kMostListed);
        KeepTrying();
    }
    const auto confirmed = [this, claims](const online::Answer& answer) {
        if (!answer.Succeeded() && !IsRefused(answer)) return KeepTrying();
        Ids paid = LoadIds(kPaidKey);
        std::erase_if(paid, [&](const std::string& id) { return Holds(claims, id); });
        StoreIds(kPaidKey, paid);
    };
    Backend().ConfirmClaims(claims, Guard(confirmed));
}

void ClaimSystem::ListGranted() {
    if (std::exchange(isListing_, true)) return;
    Backend().ListClaims(Guard([this](const online::Answer& answer) {
        isListing_ = false;
        Settle(answer);
    }));
}

// A granted claim that is in neither list was in the one that was lost: open if that was the list of open
// claims, paid if it was the list of paid ones. With both lost it cannot be told, and nothing is paid.
void ClaimSystem::Settle(const online::Answer& answer) {
    if (IsRefused(answer)) {
        Log("The service keeps no list of claims");
        return StoreIds(kLostKey, {});
    }
    if (!answer.Succeeded()) return KeepTrying();
    const Ids lost = LoadIds(kLostKey);
    // With both lists whole, a claim in neither was made by a copy of this data folder, not by this game.
    if (lost.empty()) return;
    const bool isPendingLost = Holds(lost, kPendingKey), isPaidLost = Holds(lost, kPaidKey);
    std::vector<RewardClaim> pending = LoadPending();
    Ids paid = LoadIds(kPaidKey), givenUp;
    const std::vector<online::Dictionary> granted = answer.dictionary.List("claims");
    for (const online::Dictionary& claim : granted) {
        const std::string id = claim.Text("claim");
        const std::optional<Kind> kind = KindNamed(claim.Text("kind"));
        if (id.empty() || Holds(paid, id) || std::ranges::count(pending, id, &RewardClaim::claim) > 0)
            continue;
        if (isPendingLost && !isPaidLost && kind) {
            pending.push_back({id, *kind, claim.Text("target")});
        } else if (isPaidLost && !isPendingLost) {
            paid.push_back(id);
        } else {
            givenUp.push_back(id);
        }
    }
    StorePending(pending);
    StoreIds(kPaidKey, paid);
    // A list cut short may hold back more of them.
    if (granted.size() < kMostListed) StoreIds(kLostKey, {});
    if (!givenUp.empty()) {
        ShowNotice(
            fmt::format("저장 파일이 손상되어 우편·쿠폰 보상 {}개를\n이미 받았는지 알 수 없습니다.\n"
                        "두 번 지급하지 않도록 지급하지 않았습니다.",
                        givenUp.size()));
    }
    givenUp.insert(givenUp.end(), paid.begin(), paid.end());
    Confirm(givenUp);
    for (const RewardClaim& claim : pending) Send(claim, nullptr);
    if (granted.size() >= kMostListed) KeepTrying();
}

void ClaimSystem::KeepTrying() {
    if (!retrying_.IsRunning()) retrying_ = StartRoutine(RetryClaims());
}

Routine ClaimSystem::RetryClaims() {
    for (;;) {
        retryDelay_ = std::clamp(retryDelay_ * 2, kFirstRetrySeconds, kLastRetrySeconds);
        co_await Seconds{retryDelay_};
        if (LoadPending().empty() && LoadIds(kPaidKey).empty() && LoadIds(kLostKey).empty()) break;
        ResendClaims();
    }
}
