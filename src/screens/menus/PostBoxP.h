#pragma once

#include "ui/UILinkBase.h"

namespace online {
struct Answer;
}

// One mail of the last listing.
struct PostContent {
    std::string uid;
    std::string message;
    std::string itemcode;
    std::optional<int> Itemcount;  // none if the backend sent no amount

    static std::optional<int> ItemcountReturn(std::string_view itemcount);
};

// The use of one mail or coupon. It is kept in the save from before it is sent until its reward is paid,
// and sent again until the backend has answered it, so that a lost answer or a kill neither loses the
// reward nor pays it twice.
struct RewardClaim {
    enum class Kind { Mail, Coupon };
    // How a use ended for the one who asked.
    enum class End {
        Paid,
        Repeated,  // an answer to a use that was paid already
        Refused,   // no such mail or coupon, or used; nothing was paid
        Open,      // no answer: it is sent again later
    };

    std::string claim;
    Kind kind = Kind::Mail;
    std::string target;  // the mail's uid or the coupon's code
};

namespace Quorvel::qox {

// One row of the post box.
class PostUi final : public Component {
public:
    Text* MessageTxt = nullptr;
    Text* ItemCountTxt = nullptr;
    Image* ItemImg = nullptr;
    Button* GetB = nullptr;

    // Spare: nothing uses these yet.
    Text* ExpireTxt = nullptr;
};

}  // namespace Quorvel::qox

// Lists the mail that the backend holds for the player and takes its rewards, and pays the claims of mail
// and coupons. No mail is stored locally, only the claims that are still open.
class PostBoxP final : public UILinkBase {
public:
    UI_LINK_ENUM(GetEnumGameObject, EGameObject, Empty_Layer);
    UI_LINK_ENUM(GetEnumButton, EButton, Close_Button);

    void OnClickPostBox();
    void GetNewPost();
    void CheckPost();
    void SetPostUIList();
    void ButtonAdder(int postNum);
    void GetPostItem(const std::string& ItemUid);

    // Uses a mail or a coupon and pays its reward; `done` hears how that ended, if it was answered.
    void Claim(RewardClaim::Kind kind, const std::string& target, std::function<void(RewardClaim::End)> done);
    // Sends every claim that is still open again, as at the start.
    void ResendClaims();

    std::vector<PostContent> NanooPostDataList;
    std::vector<PostUi*> PostBoxList;
    Node* PostBoxListGrid = nullptr;

    // Spare: nothing uses these yet.
    enum class GoodKind { Cash, FreeCash, Coin } goodKind{};

private:
    static bool IsStored();
    void Send(const RewardClaim& claim, std::function<void(RewardClaim::End)> done);
    void Finish(const std::string& claim, const online::Answer& answer,
                const std::function<void(RewardClaim::End)>& done);
    Routine RetryClaims();

    Routine retrying_;
    // Between tries of the claims that got no answer.
    double retryDelay_ = 0;
};
