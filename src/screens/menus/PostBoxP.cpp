/*
 * Fetches the player's mail from the backend, draws a row for each, and turns a press on a row
 * into a claim. Opening the box ends in CheckPost, whose answer refills NanooPostDataList and has
 * SetPostUIList rebuild PostBoxList from it, so the two lists match index for index. A press goes
 * through GetPostItem to ClaimSystem, and a finished claim runs CheckPost again, which is how a
 * taken mail leaves the screen.
 */
#include "screens/menus/PostBoxP.h"

#include "frame/Game.h"
#include "frame/PlayNanooManager.h"
#include "frame/SceneUpdate.h"
#include "items/ClaimSystem.h"
#include "items/RewardCodes.h"
#include "online/Backend.h"
#include "screens/menus/ForeignText.h"

namespace {

constexpr std::size_t kMaxMails = 100;
constexpr std::size_t kMaxMessageLetters = 80;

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

}  // namespace

std::optional<int> PostContent::ItemcountReturn(std::string_view itemcount) {
    return base::ParseInt(itemcount);
}

void PostBoxP::OnClickPostBox() {
    PlayClick();
    if (!std::exchange(Play().sceneUpdate->isNeedPostRefresh, false)) GetNewPost();
    Play().claimSystem->ResendClaims();
    CheckPost();
    node().SetActive(true);
}

void PostBoxP::GetNewPost() {
    Backend().AccessEvent(LogAccessEvent);
}

void PostBoxP::CheckPost() {
    Backend().ListMail(Guard([this](const online::Answer& answer) {
        // A failed listing returns before the clear, so the earlier mails and their rows stay as
        // they were.
        if (!answer.Succeeded()) return Log("실패");
        NanooPostDataList.clear();
        for (const online::Dictionary& mail : answer.dictionary.List("item")) {
            // Tested before the push, so the list stops at exactly 100 mails.
            if (NanooPostDataList.size() == kMaxMails) break;
            const std::string count = mail.Text("item_count");
            NanooPostDataList.push_back({mail.Text("uid"), mail.Text("message"), mail.Text("item_code"),
                                         PostContent::ItemcountReturn(count), count});
        }
        SetPostUIList();
    }));
}

void PostBoxP::SetPostUIList() {
    // The exchange empties PostBoxList as the old rows go, so the new rows count from 0 again, in
    // step with the mails.
    for (PostUi* row : std::exchange(PostBoxList, {})) row->node().Destroy();
    for (const PostContent& mail : NanooPostDataList) {
        PostUi& row = *Instantiate("Prefabs/PostUi", *PostBoxListGrid).Get<PostUi>();
        PostBoxList.push_back(&row);
        row.MessageTxt->Set(ForeignText(mail.message, kMaxMessageLetters));
        // An amount that did not parse as a whole number shows as "?"; GetPostItem judges the room
        // by the raw text instead.
        row.ItemCountTxt->Set(mail.Itemcount ? base::ToText(*mail.Itemcount) : "?");
        if (const auto* code = Dravik_PostItemCode::FindKey(mail.itemcode)) {
            row.ItemImg->sprite = Ui().GoodsSprites.at(code->GoodsIndex);
        }
        ButtonAdder(std::ssize(PostBoxList) - 1);
    }
    gameObjectUIs[Empty_Layer]->SetActive(PostBoxList.empty());
}

void PostBoxP::ButtonAdder(int postNum) {
    // Captures the uid and not the index, because a later listing may put another mail at the same
    // index.
    PostBoxList.at(postNum)->GetB->onClick.Add(
        *this, [this, uid = NanooPostDataList.at(postNum).uid] { GetPostItem(uid); });
}

// A code that pays nothing uses the mail up all the same, so that it does not stay for ever. One that the
// balance cannot take stays in the box.
void PostBoxP::GetPostItem(const std::string& ItemUid) {
    const auto mail = std::ranges::find(NanooPostDataList, ItemUid, &PostContent::uid);
    // A mail that the current listing lacks skips this check and goes straight to the claim.
    if (mail != NanooPostDataList.end() &&
        PaymentOf(mail->itemcode, mail->itemcountText) == Payment::NoRoom) {
        return ShowNotice(ClaimSystem::kNoRoom);
    }
    Play().claimSystem->Claim(RewardClaim::Kind::Mail, ItemUid, Guard([this](RewardClaim::End end) {
                                  if (end == RewardClaim::End::NoRoom) ShowNotice(ClaimSystem::kNoRoom);
                                  // Repeated relists just as Paid does, so the row is redrawn from
                                  // what the backend now holds.
                                  if (end == RewardClaim::End::Paid || end == RewardClaim::End::Repeated)
                                      CheckPost();
                              }));
}
