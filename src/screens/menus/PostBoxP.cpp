#include "screens/menus/PostBoxP.h"

#include <nlohmann/json.hpp>

#include "frame/DataManager.h"
#include "frame/Game.h"
#include "frame/Host.h"
#include "frame/PlayNanooManager.h"
#include "frame/SceneUpdate.h"
#include "online/Backend.h"
#include "online/Secrets.h"
#include "screens/menus/ForeignText.h"
#include "screens/menus/RewardCodes.h"
#include "storage/SaveFile.h"

namespace {

constexpr std::size_t kMaxMails = 100;
constexpr std::size_t kMaxMessageLetters = 80;
constexpr const char* kClaimsKey = "PendingClaims";
constexpr std::size_t kClaimDigits = 32;
constexpr double kFirstRetrySeconds = 10;
constexpr double kLastRetrySeconds = 300;

using Kind = RewardClaim::Kind;
using End = RewardClaim::End;

online::Backend& Backend() {
    return PlayNanooManager::Instance().AsPlayer();
}

void LogAccessEvent(const online::Answer& answer) {
    if (!answer.Succeeded()) return Log("실패");
    const online::Dictionary& event = answer.dictionary;
    if (event.Has("server_timestamp")) Log("{}", event.Text("server_timestamp"));
    for (const online::Dictionary& subscription : event.List("postbox_subscription")) {
        Log("{} {}", subscription.Text("product"), subscription.Text("ttl"));
    }
    for (const online::Dictionary& invite : event.List("invite_rewards")) {
        Log("{} {}", invite.Text("item_code"), invite.Text("item_count"));
    }
}

// The open claims, oldest first. What cannot be read is left out: it could only be sent to no purpose.
std::vector<RewardClaim> LoadClaims() {
    std::vector<RewardClaim> claims;
    const std::optional<Json> stored = Host::instance->saveFile.Load(kClaimsKey);
    if (!stored || !stored->is_array()) return claims;
    for (const Json& entry : *stored) {
        const auto text = [&](const char* key) {
            const auto found = entry.is_object() ? entry.find(key) : entry.end();
            return found != entry.end() && found->is_string() ? found->get<std::string>() : std::string();
        };
        const std::string kind = text("kind");
        RewardClaim claim{text("claim"), kind == "coupon" ? Kind::Coupon : Kind::Mail, text("target")};
        if (!claim.claim.empty() && (kind == "mail" || kind == "coupon")) claims.push_back(std::move(claim));
    }
    return claims;
}

// Staged: it reaches the file with whatever else the event saves, such as the reward that closes a claim.
void StoreClaims(const std::vector<RewardClaim>& claims) {
    Json stored = Json::array();
    for (const RewardClaim& claim : claims) {
        stored.push_back({{"claim", claim.claim},
                          {"kind", claim.kind == Kind::Coupon ? "coupon" : "mail"},
                          {"target", claim.target}});
    }
    World().dataManager->SaveLocal(kClaimsKey, stored);
}

}  // namespace

std::optional<int> PostContent::ItemcountReturn(std::string_view itemcount) {
    return base::ParseInt(itemcount);
}

void PostBoxP::OnClickPostBox() {
    PlayClick();
    if (!std::exchange(Play().sceneUpdate->isNeedPostRefresh, false)) GetNewPost();
    ResendClaims();
    CheckPost();
    node().SetActive(true);
}

void PostBoxP::GetNewPost() {
    Backend().AccessEvent(LogAccessEvent);
}

void PostBoxP::CheckPost() {
    Backend().ListMail(Guard([this](const online::Answer& answer) {
        if (!answer.Succeeded()) return Log("실패");
        NanooPostDataList.clear();
        for (const online::Dictionary& mail : answer.dictionary.List("item")) {
            if (NanooPostDataList.size() == kMaxMails) break;
            NanooPostDataList.push_back({mail.Text("uid"), mail.Text("message"), mail.Text("item_code"),
                                         PostContent::ItemcountReturn(mail.Text("item_count"))});
        }
        SetPostUIList();
    }));
}

void PostBoxP::SetPostUIList() {
    for (PostUi* row : std::exchange(PostBoxList, {})) row->node().Destroy();
    for (const PostContent& mail : NanooPostDataList) {
        PostUi& row = *Instantiate("Prefabs/PostUi", *PostBoxListGrid).Get<PostUi>();
        PostBoxList.push_back(&row);
        row.MessageTxt->Set(ForeignText(mail.message, kMaxMessageLetters));
        row.ItemCountTxt->Set(mail.Itemcount ? base::ToText(*mail.Itemcount) : "?");
        if (const auto* code = Dravik_PostItemCode::FindKey(mail.itemcode)) {
            row.ItemImg->sprite = Ui().GoodsSprites.at(code->GoodsIndex);
        }
        ButtonAdder(std::ssize(PostBoxList) - 1);
    }
    gameObjectUIs[Empty_Layer]->SetActive(PostBoxList.empty());
}

void PostBoxP::ButtonAdder(int postNum) {
    PostBoxList.at(postNum)->GetB->onClick.Add(
        *this, [this, uid = NanooPostDataList.at(postNum).uid] { GetPostItem(uid); });
}

// A code that pays nothing uses the mail up all the same, so that it does not stay for ever.
void PostBoxP::GetPostItem(const std::string& ItemUid) {
    Claim(Kind::Mail, ItemUid, Guard([this](End end) {
              if (end == End::Paid || end == End::Repeated) CheckPost();
          }));
}

void PostBoxP::Claim(Kind kind, const std::string& target, std::function<void(End)> done) {
    std::vector<RewardClaim> claims = LoadClaims();
    auto found = std::ranges::find_if(
        claims, [&](const RewardClaim& claim) { return claim.kind == kind && claim.target == target; });
    if (found == claims.end()) {
        claims.push_back({online::RandomHex(kClaimDigits), kind, target});
        StoreClaims(claims);
        found = std::prev(claims.end());
    }
    if (!IsStored()) {
        if (done) done(End::Open);
        return;
    }
    Send(*found, std::move(done));
}

void PostBoxP::ResendClaims() {
    if (!IsStored()) return;
    for (const RewardClaim& claim : LoadClaims()) Send(claim, nullptr);
}

// The service must not grant what the save has not promised to pay.
bool PostBoxP::IsStored() {
    if (World().dataManager->CommitAndSync()) return true;
    Log("The claims cannot be stored yet");
    return false;
}

void PostBoxP::Send(const RewardClaim& claim, std::function<void(End)> done) {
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

void PostBoxP::Finish(const std::string& id, const online::Answer& answer,
                      const std::function<void(End)>& done) {
    std::vector<RewardClaim> claims = LoadClaims();
    const auto found = std::ranges::find(claims, id, &RewardClaim::claim);
    End end = End::Open;
    if (found == claims.end()) {
        end = answer.Succeeded() ? End::Repeated : End::Refused;
    } else if (answer.Succeeded() || answer.NotFound() || answer.isRefused) {
        claims.erase(found);
        StoreClaims(claims);
        end = answer.Succeeded() ? End::Paid : End::Refused;
        if (end == End::Paid) GrantRewardCode(answer.dictionary);
        if (end == End::Paid) retryDelay_ = 0;
    }
    if (end != End::Paid) Log("실패");
    if (end == End::Open && !retrying_.IsRunning()) retrying_ = StartRoutine(RetryClaims());
    if (done) done(end);
}

Routine PostBoxP::RetryClaims() {
    for (;;) {
        retryDelay_ = std::clamp(retryDelay_ * 2, kFirstRetrySeconds, kLastRetrySeconds);
        co_await Seconds{retryDelay_};
        if (LoadClaims().empty()) break;
        ResendClaims();
    }
}
