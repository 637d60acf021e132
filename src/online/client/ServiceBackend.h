/*
 * Declares the backend that forwards its calls to a `Connection`, holding just a reference to it
 * and the latest nickname. Answers come back through the handler given with each call.
 */
#pragma once

#include "online/Backend.h"

namespace online {

// A forward declaration is enough, since the header uses the type by reference only.
class Connection;

// The backend as requests to our own service.
class ServiceBackend final : public Backend {
public:
    // The connection is not owned and must outlive this object.
    explicit ServiceBackend(Connection& connection) : connection_(connection) {}

    // Does nothing, as none of these requests names a user.
    void SetUserId(const std::string&) override {}
    // Affects saves and scores made from now on, not those already sent.
    void SetNickname(const std::string& nickname) override { nickname_ = nickname; }

    void StorageLoad(const std::string& key, AnswerHandler handler) override;
    void StorageSave(const std::string& key, const std::string& value, bool isPrivate,
                     AnswerHandler handler) override;
    void ServerTime(AnswerHandler handler) override;
    void AccessEvent(AnswerHandler handler) override;
    void RecordScore(const std::string& board, std::int64_t score, const std::string& label,
                     AnswerHandler handler) override;
    void TopList(const std::string& board, int limit, AnswerHandler handler) override;
    void PersonalRank(const std::string& board, AnswerHandler handler) override;
    void ListMail(AnswerHandler handler) override;
    void UseMail(const std::string& uid, const std::string& claim, AnswerHandler handler) override;
    void UseCoupon(const std::string& code, const std::string& claim, AnswerHandler handler) override;
    void ListClaims(AnswerHandler handler) override;
    void ConfirmClaims(const std::vector<std::string>& claims, AnswerHandler handler) override;

private:
    Connection& connection_;
    std::string nickname_;
};

}  // namespace online
