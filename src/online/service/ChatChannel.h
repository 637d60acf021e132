#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/DateTime.h"
#include "online/service/Database.h"

namespace online {

// One chat channel: its recent messages and who is listening. Reading comes from memory, since every
// subscriber polls, and never waits for the database; a subscriber who stops polling is no longer counted.
// A read that waits for news is told of it. Thread-safe.
class ChatChannel final {
public:
    static constexpr int kKeptMessages = 100;
    // As many as the game lets in.
    static constexpr std::size_t kCapacity = 50;
    // Listening stops when this is dropped.
    using Listening = std::shared_ptr<const std::function<void()>>;

    ChatChannel(Database& database, std::string name);

    // Kept in the database first, so a message that cannot be kept is shown to no one.
    void Publish(const std::string& user, const std::string& text, base::DateTime now);
    // The answer to a read of the last `limit` of the messages newer than `afterId`, with the id of the
    // channel's last message, as the service sends it: made once for all who ask alike, such as every read
    // that a new message wakes.
    std::shared_ptr<const std::string> Read(std::int64_t afterId, std::size_t limit);
    // Calls `wake` once, on the thread that publishes, with the first message newer than `afterId`; null,
    // and never calls it, if there is one already.
    Listening Listen(std::int64_t afterId, std::function<void()> wake);

    // The user is present, or the channel is not yet full.
    bool HasRoomFor(const std::string& user, base::DateTime now);
    // Counts the user as present, if there is room: false otherwise.
    bool Admit(const std::string& user, base::DateTime now);
    void Leave(const std::string& user);
    std::size_t CountSubscribers(base::DateTime now);

private:
    static constexpr std::size_t kFirstPrune = 64;

    std::int64_t LastId() const { return messages_.empty() ? 0 : messages_.back().id; }
    std::size_t CountPresent(base::DateTime now);

    Database& database_;
    const std::string name_;
    // Publishers take turns, so that ids rise in the order the database keeps them.
    std::mutex publishing_;
    mutable std::mutex mutex_;
    std::vector<ChatMessage> messages_;
    std::unordered_map<std::string, base::DateTime> lastSeen_;
    std::vector<std::weak_ptr<const std::function<void()>>> listeners_;
    std::size_t pruneAt_ = kFirstPrune;
    // Answers made since the last message, by what they read.
    std::map<std::pair<std::int64_t, std::size_t>, std::shared_ptr<const std::string>> answers_;
};

}  // namespace online
