#pragma once

#include <functional>

#include "frame/Fwd.h"

namespace online {
struct Answer;
}

// The use of one mail or coupon.
struct RewardClaim {
    enum class Kind { Mail, Coupon };
    // How a use ended for the one who asked.
    enum class End {
        Paid,
        Repeated,  // an answer to a use that was paid already
        Refused,   // no such mail or coupon, or used; nothing was paid
        Open,      // no answer: it is sent again later
        NoRoom,    // granted, but the balance cannot take it yet: it stays open until it can
    };

    std::string claim;
    Kind kind = Kind::Mail;
    std::string target;  // the mail's uid or the coupon's code
};

// Uses mail and coupons and pays their rewards, each exactly once. A claim is kept in the save from before
// it is sent until it is paid, and sent again with growing pauses until the service answers. A paid claim
// is kept as paid until the service has been told, so that, when one of the two lists is damaged, the other
// one tells what the service's list of granted claims still owes.
class ClaimSystem final : public Component {
public:
    static constexpr const char* kNoRoom =
        "이 보상은 지금 받을 수 없습니다.\n보유 한도를 넘거나 정확히 더할 수 없는 수량입니다.";

    // `done` hears how the use ended, if it was answered.
    void Claim(RewardClaim::Kind kind, const std::string& target, std::function<void(RewardClaim::End)> done);
    // Sends the open claims again and tells the service what was paid, as at the start.
    void ResendClaims();

    // For the load, before the file is kept aside: whether a list of claims does not read.
    bool IsDamaged() const;
    // Empties the lists that do not read, leaving the service's list to decide, and names them for the
    // player.
    std::vector<std::string_view> ReplaceDamaged();

private:
    void Send(const RewardClaim& claim, std::function<void(RewardClaim::End)> done);
    void Finish(const std::string& claim, const online::Answer& answer,
                const std::function<void(RewardClaim::End)>& done);
    void Confirm(std::vector<std::string> claims);
    void ListGranted();
    void Settle(const online::Answer& answer);
    void KeepTrying();
    Routine RetryClaims();

    Routine retrying_;
    // Between tries of what got no answer.
    double retryDelay_ = 0;
    bool isListing_ = false;
};
