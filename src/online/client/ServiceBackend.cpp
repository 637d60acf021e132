/*
 * Turns each backend call into one named operation with JSON fields and gives it to the
 * connection, together with the caller's handler. Nothing is interpreted or kept here except the
 * nickname, which goes along with saves and scores. Those two are also marked `OnQuit::Send`,
 * unlike the other requests. Mail and coupons can be used under a claim, and claims are listed and
 * confirmed by operations of their own.
 */
#include "online/client/ServiceBackend.h"

#include <nlohmann/json.hpp>

#include "online/client/Connection.h"

namespace online {

void ServiceBackend::StorageLoad(const std::string& key, AnswerHandler handler) {
    connection_.Send("storage/load", {{"key", key}}, std::move(handler));
}

// `isPrivate` has no effect on the request. The nickname is the one set last, or empty if none was
// set.
void ServiceBackend::StorageSave(const std::string& key, const std::string& value, bool /*isPrivate*/,
                                 AnswerHandler handler) {
    connection_.Send("storage/save", {{"key", key}, {"value", value}, {"nickname", nickname_}},
                     std::move(handler), Connection::OnQuit::Send);
}

void ServiceBackend::ServerTime(AnswerHandler handler) {
    connection_.Send("time", {}, std::move(handler));
}

void ServiceBackend::AccessEvent(AnswerHandler handler) {
    connection_.Send("access", {}, std::move(handler));
}

void ServiceBackend::RecordScore(const std::string& board, std::int64_t score, const std::string& label,
                                 AnswerHandler handler) {
    connection_.Send("board/record",
                     {{"board", board}, {"score", score}, {"label", label}, {"nickname", nickname_}},
                     std::move(handler), Connection::OnQuit::Send);
}

void ServiceBackend::TopList(const std::string& board, int limit, AnswerHandler handler) {
    connection_.Send("board/top", {{"board", board}, {"limit", limit}}, std::move(handler));
}

void ServiceBackend::PersonalRank(const std::string& board, AnswerHandler handler) {
    connection_.Send("board/rank", {{"board", board}}, std::move(handler));
}

void ServiceBackend::ListMail(AnswerHandler handler) {
    connection_.Send("mail/list", {}, std::move(handler));
}

namespace {

// Leaves the key out for an empty claim instead of sending an empty string: uid "7" with claim
// "c1" gives both fields, without a claim just the uid. `fields` is taken by value, so it can be
// extended in place.
Json WithClaim(Json fields, const std::string& claim) {
    if (!claim.empty()) fields["claim"] = claim;
    return fields;
}

}  // namespace

void ServiceBackend::UseMail(const std::string& uid, const std::string& claim, AnswerHandler handler) {
    connection_.Send("mail/use", WithClaim({{"uid", uid}}, claim), std::move(handler));
}

void ServiceBackend::UseCoupon(const std::string& code, const std::string& claim, AnswerHandler handler) {
    connection_.Send("coupon/use", WithClaim({{"code", code}}, claim), std::move(handler));
}

void ServiceBackend::ListClaims(AnswerHandler handler) {
    connection_.Send("claims/list", {}, std::move(handler));
}

// The list goes out as one JSON array in a single request, and an empty list is sent too.
void ServiceBackend::ConfirmClaims(const std::vector<std::string>& claims, AnswerHandler handler) {
    connection_.Send("claims/confirm", {{"claims", claims}}, std::move(handler));
}

}  // namespace online
