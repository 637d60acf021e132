#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "online/Protocol.h"
#include "online/service/ChatChannel.h"
#include "online/service/Database.h"
#include "online/service/Limits.h"
#include "online/service/Sessions.h"

namespace base {
struct Settings;
}

namespace online {

struct ServiceOptions {
    // With the real clock and no developer account.
    static ServiceOptions From(const base::Settings& settings);

    std::string version;
    std::vector<std::string> boards;
    int utcOffsetSeconds = 0;
    // The time of day in the service's zone.
    std::function<base::DateTime()> clock;
    // Signs in without a secret, so only the embedded service has one.
    std::string developerAccount;
    // New accounts are counted only where requests carry an address.
    ServiceLimits limits;
};

// The online service itself, the same inside the game and behind HTTP. It checks a request whole before it
// changes anything, and takes the caller from the session's token alone. Each piece guards itself, so that
// a request waits only for what it uses: a read never waits for a write, and a write that cannot have the
// database in time is answered 503 and changes nothing.
class Service final {
public:
    // What an operation works on: memory alone, the database's readers, or its one writer.
    enum class Uses { Memory, Reads, Writes };

    Service(const std::filesystem::path& databaseFile, ServiceOptions options);

    // Thread-safe, and answers whatever it is given.
    Reply Handle(const Request& request);
    // The most body that the operation takes, known from its name alone, so that a larger one is refused
    // before it is read; nothing for an operation that does not exist.
    static std::optional<std::size_t> BodyLimit(const std::string& operation);
    static Uses WhatItUses(const std::string& operation);
    // A sign-in that would make an account, and so write. Thread-safe.
    bool SignsUp(const Request& request);
    // Whose session the token opens; empty for none. Thread-safe.
    std::string UserOf(const std::string& token);
    // Makes closing leave the database as a killed process would.
    void LeaveAsKilled();

    // A chat read that may wait for news, while there is none: it is to be handled once `wake` has been
    // called (once, by whoever publishes) or the wait is over, whichever is first. Nothing to wait for, for
    // any other request or one that Handle would refuse. Thread-safe.
    struct NewsWait {
        // The read asked to wait, whether or not there is news already.
        bool asksToWait = false;
        std::chrono::seconds wait{0};
        ChatChannel::Listening listening;
    };
    NewsWait AwaitNews(const Request& request, std::function<void()> wake);

private:
    class Call;
    struct Operation;

    static const Operation& FindOperation(const std::string& name);

    Json SignIn(const Call& call);
    Json Time(const Call& call);
    Json Access(const Call& call);
    Json LoadRecord(const Call& call);
    Json SaveRecord(const Call& call);
    Json RecordScore(const Call& call);
    Json TopList(const Call& call);
    Json Rank(const Call& call);
    Json ListMail(const Call& call);
    Json UseMail(const Call& call);
    Json UseCoupon(const Call& call);
    Json ListClaims(const Call& call);
    Json ConfirmClaims(const Call& call);
    Json UnconfirmedClaims(const std::string& user, int limit);
    Json Confirm(const std::string& user, const std::vector<std::string>& claims);
    Json CountChat(const Call& call);
    Reply ReadChat(const Call& call);
    Json LeaveChat(const Call& call);
    Json PublishChat(const Call& call);

    std::string BoardOf(const Call& call) const;
    static std::string ClaimOf(const Call& call);
    ChatChannel& ChannelOf(const Call& call);
    // A reader is counted as present; anyone else only checked.
    ChatChannel& AdmittedChannelOf(const Call& call, bool isReader);

    const ServiceOptions options_;
    Database database_;
    Sessions sessions_;
    RateLimit newAccounts_;
    std::map<std::string, ChatChannel> channels_;
};

}  // namespace online
