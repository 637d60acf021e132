#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "online/Answer.h"

namespace online {

// The game's backend: records, time, boards, mail and coupons. No call blocks. Each request is answered
// exactly once, in a later Services::Pump; the caller sees to it that its handler is still safe to run.
// The comments name the fields of a successful answer.
class Backend {
public:
    virtual ~Backend() = default;

    // Who the following requests are from. Our own service believes only the session, not this id.
    virtual void SetUserId(const std::string& userId) = 0;
    virtual void SetNickname(const std::string& nickname) = 0;

    // "value", and the "nickname" it was saved under. Only "Version" can be read before sign-in.
    virtual void StorageLoad(const std::string& key, AnswerHandler handler) = 0;
    // Still sent if the game quits right afterwards. Our own service keeps every record private.
    virtual void StorageSave(const std::string& key, const std::string& value, bool isPrivate,
                             AnswerHandler handler) = 0;

    // "date": ISO 8601 without an offset, in the service's zone.
    virtual void ServerTime(AnswerHandler handler) = 0;
    // "server_timestamp".
    virtual void AccessEvent(AnswerHandler handler) = 0;

    virtual void RecordScore(const std::string& board, std::int64_t score, const std::string& label,
                             AnswerHandler handler) = 0;
    // "list", best first, of "nickname" and "score".
    virtual void TopList(const std::string& board, int limit, AnswerHandler handler) = 0;
    // "ranking", from 1.
    virtual void PersonalRank(const std::string& board, AnswerHandler handler) = 0;

    // "item", oldest first, of "uid", "message", "item_code" and "item_count".
    virtual void ListMail(AnswerHandler handler) = 0;
    // A claim is the caller's id for one use. Asked again under the same claim, the backend answers with
    // the same reward, so an answer that was lost can be had again; an empty claim is answered only once.
    // "item_code", "item_count".
    virtual void UseMail(const std::string& uid, const std::string& claim, AnswerHandler handler) = 0;
    // "code", "item_code", "item_count".
    virtual void UseCoupon(const std::string& code, const std::string& claim, AnswerHandler handler) = 0;
    // The uses that the backend granted and the caller has not confirmed, oldest first: "claims" of "claim",
    // "kind" ("mail" or "coupon"), "target", "item_code" and "item_count".
    virtual void ListClaims(AnswerHandler handler) = 0;
    // The caller has paid these claims, or given them up: they are no longer listed, nor answered again.
    virtual void ConfirmClaims(const std::vector<std::string>& claims, AnswerHandler handler) = 0;
};

}  // namespace online
