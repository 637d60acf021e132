/*
 * Runs the named operations of the service against its database, sessions and chat channels.
 * Handle finds the operation in a fixed table, checks the body's size and the session, wraps the
 * request in a Call and runs the member function that the table names. A check that fails at any
 * depth throws a Refusal, which carries its finished reply up to Handle. BodyLimit, WhatItUses,
 * SignsUp and AwaitNews tell a host about a request ahead of Handle; they turn a Refusal into a
 * neutral answer and leave it to Handle to report.
 */
#include "online/service/Service.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "base/Log.h"
#include "base/Settings.h"
#include "base/Utf8.h"
#include "online/Answer.h"
#include "online/Chat.h"
#include "online/Secrets.h"

namespace online {
namespace {

constexpr const char* kChannels[] = {"Ch1", "Ch2"};
constexpr std::size_t kMaxNicknameBytes = 45;  // 15 Hangul syllables
constexpr std::size_t kMaxSmallBodyBytes = 16 << 10;
// Counts the text once parsed, while an operation's maxBodyBytes counts the raw JSON around it,
// escapes included.
constexpr std::size_t kMaxValueBytes = 2 << 20;
constexpr int kMaxRecords = 64;
constexpr int kMaxListLength = 100;
// Passed as the upper bound where a number has no limit but its type's.
constexpr std::int64_t kLargest = std::numeric_limits<std::int64_t>::max();

// Thrown to turn a request down.
struct Refusal {
    // Refusal does not derive from std::exception, so a handler for that type lets it through. An
    // entry point that may meet one has to catch it by its own type.
    Reply reply;
};

[[noreturn]] void Refuse(int status, std::string_view reason) {
    throw Refusal{ErrorReply(status, reason)};
}

// Turns an empty result into a not-found refusal, so that callers can use the value without a
// check of their own.
template <class T>
T Found(std::optional<T> value, std::string_view reason) {
    if (!value) throw Refusal{NotFoundReply(reason)};
    return std::move(*value);
}

// Shared by mail and coupons, so that a reward has the same two fields in each answer.
Json RewardFields(const Reward& reward) {
    return {{"item_code", reward.code}, {"item_count", reward.count}};
}

}  // namespace

// A request's caller and its fields, which are refused unless they are just as the operation wants them.
class Service::Call final {
public:
    // Runs for every operation, so even one that reads no fields, such as "time", needs a body
    // that parses.
    Call(std::string user, std::string address, std::string_view body)
        : user_(std::move(user)), address_(std::move(address)) {
        auto fields = Dictionary::Parse(body);
        if (!fields) Refuse(kBadRequest, "the body must be a JSON object");
        fields_ = std::move(*fields);
    }

    // Refuses by itself, for operations that the table lets in without a session: "storage/load"
    // asks for the user only once it knows that the key needs one.
    const std::string& User() const {
        if (user_.empty()) Refuse(kUnauthorized, "not signed in");
        return user_;
    }

    // Empty inside the game.
    const std::string& Address() const { return address_; }

    bool Has(const char* key) const { return fields_.Has(key); }

    std::string Text(const char* key, std::size_t maxBytes = kMaxNameBytes) const {
        // Has must come first: on a const JSON object, operator[] with a key that is absent is
        // undefined behaviour.
        if (!Has(key) || !fields_.AsJson()[key].is_string()) {
            Refuse(kBadRequest, fmt::format("\"{}\" must be a text", key));
        }
        std::string text = fields_.Text(key);
        if (text.size() > maxBytes) Refuse(kTooLarge, fmt::format("\"{}\" is over {} bytes", key, maxBytes));
        return text;
    }

    // Text that others are shown, such as a nickname or a chat line: written one way, and on one line but
    // for `lineBreaks` line feeds.
    std::string ShownText(const char* key, std::size_t maxBytes, std::ptrdiff_t lineBreaks = 0) const {
        // Line feeds are counted and removed from a copy, so that the permitted ones do not fail
        // the control character check; the text itself is returned with them. With lineBreaks 1,
        // "a\nb" loses one feed and passes, while "a\nb\nc" loses two and is refused.
        std::string text = Text(key, maxBytes);
        std::string unbroken = text;
        if (std::erase(unbroken, '\n') > static_cast<std::size_t>(lineBreaks) ||
            base::HasControlCharacters(unbroken)) {
            Refuse(kBadRequest,
                   fmt::format("\"{}\" must hold no control characters or direction marks", key));
        }
        return text;
    }

    // A name that others are shown beside their own: one that could pass for another, or for none, is
    // refused.
    std::string Nickname() const {
        std::string name = ShownText("nickname", kMaxNicknameBytes);
        if (!base::IsShownName(name)) {
            Refuse(kBadRequest, "\"nickname\" must show: no invisible letters, and not only blanks");
        }
        return name;
    }

    // A JSON number: "5" is not one.
    std::int64_t Integer(const char* key, std::int64_t most) const {
        // Stays -1 for a field that is absent, of another type or too large, so the range check
        // below refuses all of these with one message.
        std::int64_t number = -1;
        if (Has(key)) {
            const Json& value = fields_.AsJson().at(key);
            // Asked before is_number_integer, which is true for unsigned numbers too.
            // 9223372036854775808 is one more than kLargest, so it is left at -1 here rather than
            // wrapped to a negative by the cast.
            if (value.is_number_unsigned()) {
                const auto whole = value.get<std::uint64_t>();
                if (whole <= static_cast<std::uint64_t>(kLargest)) number = static_cast<std::int64_t>(whole);
            } else if (value.is_number_integer()) {
                // Only negative numbers, or others stored as signed, get here; -5 goes on to be
                // refused by the range check. 5.0 is a float to the parser and matches neither
                // branch.
                number = value.get<std::int64_t>();
            }
        }
        if (number < 0 || number > most) {
            Refuse(kBadRequest, fmt::format("\"{}\" must be a whole number from 0 to {}", key, most));
        }
        return number;
    }

    std::vector<std::string> Texts(const char* key, std::size_t most) const {
        // An absent key becomes a null, which is not an array and so is refused below. The
        // conditional yields a temporary, which the reference keeps alive to the end of the
        // method.
        const Json& list = fields_.AsJson().contains(key) ? fields_.AsJson()[key] : Json();
        if (!list.is_array() || list.size() > most) {
            Refuse(kBadRequest, fmt::format("\"{}\" must be a list of at most {} texts", key, most));
        }
        std::vector<std::string> texts;
        for (const Json& text : list) {
            // The type is tested first because get_ref throws a JSON exception on anything but a
            // string, and Handle would report that as an internal error instead of a bad request.
            if (!text.is_string() || text.get_ref<const std::string&>().size() > kMaxNameBytes) {
                Refuse(kBadRequest,
                       fmt::format("\"{}\" must hold texts of at most {} bytes", key, kMaxNameBytes));
            }
            texts.push_back(text.get<std::string>());
        }
        return texts;
    }

private:
    // Empty when the token opens no session; read it through User, which refuses that case.
    std::string user_;
    std::string address_;
    Dictionary fields_;
};

// One row of the operation table. The defaults describe a read with a small body by a signed-in
// caller, so a row names only what differs. Either run or reply must be set: Handle prefers reply,
// and calls run without checking it.
struct Service::Operation {
    std::string_view name;
    Json (Service::*run)(const Call&);
    bool needsSession = true;
    std::size_t maxBodyBytes = kMaxSmallBodyBytes;
    Uses uses = Uses::Reads;
    // Instead of `run`, for an answer that is made once for many.
    Reply (Service::*reply)(const Call&) = nullptr;
};

ServiceOptions ServiceOptions::From(const base::Settings& settings) {
    const auto& boards = settings.boards;
    // Copied into the clock by value, so that the clock does not depend on the settings staying
    // alive.
    const int offset = settings.utcOffsetSeconds;
    return {.version = settings.version,
            .boards = {boards.totalTapCount, boards.totalRebirth, boards.highestStage, boards.loginDays},
            .utcOffsetSeconds = offset,
            .clock = [offset] { return base::DateTime::UtcNow().AddSeconds(offset); },
            .limits = ServiceLimits::From(settings)};
}

// The later members read options_, not the parameter, which has been moved from by then. This
// relies on options_ being declared first in the class. Limits given per hour are converted to
// seconds: 0.5 idle hours make 1800 seconds, and 60 new accounts per hour refill the bucket by
// 1/60 a second.
Service::Service(const std::filesystem::path& databaseFile, ServiceOptions options)
    : options_(std::move(options)),
      database_(databaseFile),
      sessions_(std::chrono::seconds(std::llround(options_.limits.tokenIdleHours * 3600))),
      newAccounts_(options_.limits.newAccountsPerHour / 3600, options_.limits.newAccountBurst) {
    // The set of channels is fixed here. Nothing is added or removed later, so requests can look
    // channels up at the same time without a lock on the map.
    for (const char* name : kChannels) channels_.try_emplace(name, database_, name);
}

void Service::LeaveAsKilled() {
    database_.LeaveAsKilled();
}

// The table is static, so the returned reference stays valid for the life of the program. Throws a
// Refusal for an unknown name, which static callers outside Handle must catch.
const Service::Operation& Service::FindOperation(const std::string& name) {
    static constexpr Operation kOperations[] = {
        // A sign-in writes only for a new account: see SignsUp.
        {.name = "signin", .run = &Service::SignIn, .needsSession = false},
        {.name = "time", .run = &Service::Time, .uses = Uses::Memory},
        {.name = "access", .run = &Service::Access, .uses = Uses::Memory},
        {.name = "storage/load", .run = &Service::LoadRecord, .needsSession = false},
        {.name = "storage/save",
         .run = &Service::SaveRecord,
         .maxBodyBytes = kMaxBodyBytes,
         .uses = Uses::Writes},
        {.name = "board/record", .run = &Service::RecordScore, .uses = Uses::Writes},
        {.name = "board/top", .run = &Service::TopList},
        {.name = "board/rank", .run = &Service::Rank},
        {.name = "mail/list", .run = &Service::ListMail},
        {.name = "mail/use", .run = &Service::UseMail, .uses = Uses::Writes},
        {.name = "coupon/use", .run = &Service::UseCoupon, .uses = Uses::Writes},
        {.name = "claims/list", .run = &Service::ListClaims},
        {.name = "claims/confirm", .run = &Service::ConfirmClaims, .uses = Uses::Writes},
        {.name = "chat/count", .run = &Service::CountChat, .uses = Uses::Memory},
        {.name = "chat/read", .run = nullptr, .uses = Uses::Memory, .reply = &Service::ReadChat},
        {.name = "chat/leave", .run = &Service::LeaveChat, .uses = Uses::Memory},
        {.name = "chat/publish", .run = &Service::PublishChat, .uses = Uses::Writes},
    };
    const auto found = std::ranges::find(kOperations, name, &Operation::name);
    if (found == std::end(kOperations)) Refuse(kNotFound, "no such operation");
    return *found;
}

std::optional<std::size_t> Service::BodyLimit(const std::string& operation) {
    try {
        return FindOperation(operation).maxBodyBytes;
    } catch (const Refusal&) {
        return std::nullopt;
    }
}

Service::Uses Service::WhatItUses(const std::string& operation) {
    try {
        return FindOperation(operation).uses;
    } catch (const Refusal&) {
        // Handle refuses an unknown operation before it touches the database, so memory is all
        // that it uses.
        return Uses::Memory;
    }
}

bool Service::SignsUp(const Request& request) {
    if (request.operation != "signin") return false;
    try {
        const Call call({}, request.address, request.body);
        // A developer sign-in calls AddTrustedAccount each time, so it counts as a write whether
        // or not the account exists.
        if (call.Has("developer")) return true;
        const std::string secret = call.Text("secret");
        // A malformed secret gives false, because SignIn refuses it before any write. This is only
        // a forecast: it reserves nothing, and SignIn looks the account up again.
        return IsSecret(secret) && !database_.FindAccount(HashSecret(secret));
    } catch (const Refusal&) {
        return false;
    } catch (const std::exception&) {
        // Handle says what went wrong.
        return false;
    }
}

std::string Service::UserOf(const std::string& token) {
    return sessions_.UserOf(token);
}

Reply Service::Handle(const Request& request) {
    try {
        const Operation& operation = FindOperation(request.operation);
        // Checked before the body is parsed, so an oversized one costs no parsing.
        if (request.body.size() > operation.maxBodyBytes) Refuse(kTooLarge, "the body is too large");

        std::string user = sessions_.UserOf(request.token);
        if (operation.needsSession && user.empty()) Refuse(kUnauthorized, "not signed in");
        const Call call(std::move(user), request.address, request.body);
        // These answers go out as they are, without the state added below, so the method must
        // build the whole body itself.
        if (operation.reply) return (this->*operation.reply)(call);
        Json answer = (this->*operation.run)(call);

        // Operations with nothing to tell return a null Json, which this assignment turns into an
        // object that holds the state alone.
        answer["state"] = kStateSuccess;
        return {kOk, ToJsonText(answer)};
    } catch (const Refusal& refusal) {
        return refusal.reply;
    } catch (const BusyDatabase& error) {
        base::Log("The database was busy at {}: {}", request.operation, error.what());
        return BusyReply();
    } catch (const std::exception& error) {
        // The details go to the log only; the caller gets a general text.
        base::Log("The service failed at {}: {}", request.operation, error.what());
        return ErrorReply(kInternalError, "the service could not do this");
    }
}

Service::NewsWait Service::AwaitNews(const Request& request, std::function<void()> wake) {
    if (request.operation != "chat/read") return {};
    try {
        const Call call(sessions_.UserOf(request.token), request.address, request.body);
        // Called only for its refusal when nobody is signed in.
        call.User();
        const std::int64_t seconds = call.Has("wait") ? call.Integer("wait", kMostChatWaitSeconds) : 0;
        // A wait of 0 means the same as none: the read is answered at once.
        if (seconds == 0) return {};
        ChatChannel& channel = ChannelOf(call);
        // Counts the caller as present, as the read itself will. If the channel is full there is
        // no wait, and Handle gives the refusal.
        if (!channel.Admit(call.User(), options_.clock())) return {};
        auto listening = channel.Listen(call.Integer("after", kLargest), std::move(wake));
        // Nothing to listen for, so the read can be handled now, though it did ask to wait.
        if (!listening) return {.asksToWait = true};
        return {true, std::chrono::seconds(seconds), std::move(listening)};
    } catch (const Refusal&) {
        return {};
    }
}

Json Service::SignIn(const Call& call) {
    std::string user;
    if (call.Has("developer")) {
        user = options_.developerAccount;
        if (user.empty()) Refuse(kForbidden, "this service has no developer account");
        database_.AddTrustedAccount(user);
    } else {
        // The database is asked for and given the hash, not the secret itself.
        const std::string secret = call.Text("secret");
        if (!IsSecret(secret)) Refuse(kBadRequest, "\"secret\" must be 64 lowercase hexadecimal digits");
        const std::string hash = HashSecret(secret);
        user = database_.FindAccount(hash).value_or("");
        if (user.empty()) {
            // Reached only with a well-formed secret that no account has, so signing in to an
            // existing account takes nothing from the address's allowance.
            if (const auto wait = newAccounts_.Take(call.Address()); wait > wait.zero()) {
                throw Refusal{TooManyReply(wait, "too many new accounts from this address; try again later")};
            }
            user = database_.AddAccount(hash);
        }
    }
    return {{"user", user}, {"token", sessions_.Open(user)}};
}

Json Service::Time(const Call&) {
    // Cuts the fraction of a second off: 12:00:07.9 is sent as 12:00:07.
    const std::int64_t ticks = options_.clock().Ticks();
    return {{"date", base::DateTime::FromTicks(ticks - ticks % base::DateTime::kTicksPerSecond).ToIso8601()}};
}

// The clock runs in the service's zone, so the offset is taken off again to get UTC: at an offset
// of 3600, a clock at 01:00 gives the timestamp of 00:00.
Json Service::Access(const Call&) {
    return {{"server_timestamp",
             static_cast<std::int64_t>(options_.clock().UnixSeconds()) - options_.utcOffsetSeconds}};
}

Json Service::LoadRecord(const Call& call) {
    const std::string key = call.Text("key");
    // Answered before User is called, so a client can ask for the version without signing in.
    // Every other key is looked up under the caller's own account.
    if (key == "Version") return {{"value", options_.version}, {"nickname", ""}};
    const StoredRecord record = Found(database_.LoadRecord(call.User(), key), "no such record");
    return {{"value", record.value}, {"nickname", record.nickname}};
}

Json Service::SaveRecord(const Call& call) {
    const std::string key = call.Text("key");
    // Braced values are evaluated from left to right, so a bad value is reported before a bad
    // nickname, and both before the read-only key.
    const StoredRecord record{call.Text("value", kMaxValueBytes), call.Nickname()};
    if (key == "Version") Refuse(kForbidden, "\"Version\" is read-only");
    const SaveResult saved = database_.SaveRecord(
        call.User(), key, record, {kMaxRecords, std::llround(options_.limits.accountStorageBytes)});
    if (saved == SaveResult::TooManyRecords) Refuse(kTooLarge, "too many records");
    if (saved == SaveResult::OverQuota) {
        Refuse(kTooLarge, fmt::format("the account's storage would pass its quota of {} bytes",
                                      std::llround(options_.limits.accountStorageBytes)));
    }
    return {};
}

// Only boards listed in the options pass, so a client cannot bring a new board into being by
// naming it.
std::string Service::BoardOf(const Call& call) const {
    std::string board = call.Text("board");
    if (std::ranges::count(options_.boards, board) == 0) Refuse(kBadRequest, "no such board");
    return board;
}

Json Service::RecordScore(const Call& call) {
    const BoardEntry entry{call.Nickname(), call.Integer("score", kLargest)};
    // All the arguments are evaluated before the call, so a refused board or label leaves no score
    // recorded.
    database_.RecordScore(call.User(), BoardOf(call), entry, call.Text("label"));
    return {};
}

Json Service::TopList(const Call& call) {
    // The cast to int loses nothing, since Integer has already refused anything above 100.
    const auto limit = static_cast<int>(call.Integer("limit", kMaxListLength));
    Json list = Json::array();
    for (const BoardEntry& entry : database_.TopList(BoardOf(call), limit)) {
        list.push_back({{"nickname", entry.nickname}, {"score", entry.score}});
    }
    return {{"list", std::move(list)}};
}

Json Service::Rank(const Call& call) {
    return {{"ranking", Found(database_.Rank(call.User(), BoardOf(call)), "no score on this board")}};
}

Json Service::ListMail(const Call& call) {
    Json list = Json::array();
    for (const Mail& mail : database_.ListMail(call.User(), kMaxListLength)) {
        // Refers to the element just added, and is valid only until the next one is, as the array
        // may then move its elements.
        Json& item = list.emplace_back(RewardFields(mail.reward));
        item["uid"] = mail.uid;
        item["message"] = mail.message;
    }
    return {{"item", std::move(list)}};
}

// Older clients send no claim.
std::string Service::ClaimOf(const Call& call) {
    if (!call.Has("claim")) return {};
    std::string claim = call.Text("claim");
    // Refused because an empty claim is what stands for no claim at all in the calls to the
    // database.
    if (claim.empty()) Refuse(kBadRequest, "\"claim\" is empty");
    return claim;
}

Json Service::UseMail(const Call& call) {
    return RewardFields(
        Found(database_.UseMail(call.User(), call.Text("uid"), ClaimOf(call)), "no such mail"));
}

Json Service::UseCoupon(const Call& call) {
    const std::string name = call.Text("code");
    Json answer =
        RewardFields(Found(database_.UseCoupon(call.User(), name, ClaimOf(call)), "no such coupon, or used"));
    // Echoes the code just as the client sent it.
    answer["code"] = name;
    return answer;
}

Json Service::ListClaims(const Call& call) {
    return UnconfirmedClaims(call.User(), kMaxListLength);
}

// Accepts up to kMaxListLength claims, the same number that ListClaims asks for at a time.
Json Service::ConfirmClaims(const Call& call) {
    return Confirm(call.User(), call.Texts("claims", kMaxListLength));
}

// The reference stays good after the lookup, since std::map does not move its elements and none
// are removed.
ChatChannel& Service::ChannelOf(const Call& call) {
    const auto found = channels_.find(call.Text("channel"));
    if (found == channels_.end()) Refuse(kBadRequest, "no such channel");
    return found->second;
}

// Makes one field per channel, such as {"Ch1": 3, "Ch2": 0}. Handle adds "state" to the same
// object, so no channel may have that name.
Json Service::CountChat(const Call&) {
    Json counts = Json::object();
    for (auto& [name, channel] : channels_) counts[name] = channel.CountSubscribers(options_.clock());
    return counts;
}

// The channel's capacity is the service's to keep: a game that counted an instant before another came in,
// or a client that does not count, is turned away clearly.
ChatChannel& Service::AdmittedChannelOf(const Call& call, bool isReader) {
    ChatChannel& channel = ChannelOf(call);
    const bool isAdmitted = isReader ? channel.Admit(call.User(), options_.clock())
                                     : channel.HasRoomFor(call.User(), options_.clock());
    if (!isAdmitted) {
        Refuse(kForbidden, fmt::format("the channel is full: {} are in it", ChatChannel::kCapacity));
    }
    return channel;
}

// Does not wait itself: "wait" is read only so that a bad value is refused. The reader is admitted
// before the read, so a full channel gives a refusal and no lines.
Reply Service::ReadChat(const Call& call) {
    ChatChannel& channel = AdmittedChannelOf(call, true);
    // Waiting is the host's; inside the game the answer comes on the next frame anyway.
    if (call.Has("wait")) call.Integer("wait", kMostChatWaitSeconds);
    const auto answer = channel.Read(call.Integer("after", kLargest), call.Integer("limit", kLargest));
    return {kOk, *answer};
}

// Looks the channel up without the check for room, so leaving works on a full channel too.
Json Service::LeaveChat(const Call& call) {
    ChannelOf(call).Leave(call.User());
    return {};
}

// "name\nhello" passes with its one line feed, while a second feed in what was typed gets the
// whole text refused.
Json Service::PublishChat(const Call& call) {
    // The game parts the sender's name from what they typed by one line feed.
    const std::string text = call.ShownText("text", ChatClient::kMaxMessageBytes, 1);
    if (text.empty()) Refuse(kBadRequest, "\"text\" is empty");
    AdmittedChannelOf(call, false).Publish(call.User(), text, options_.clock());
    return {};
}

}  // namespace online
