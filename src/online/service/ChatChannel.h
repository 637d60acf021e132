#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/DateTime.h"
#include "online/service/Database.h"

namespace online {

// One chat channel: its recent messages and who is listening. Reading comes from memory, since every
// subscriber polls; a subscriber who stops polling is no longer counted. A read that waits for news is
// told of it; that alone is thread-safe.
class ChatChannel final {
public:
    static constexpr int kKeptMessages = 100;
    // Listening stops when this is dropped.
    using Listening = std::shared_ptr<const std::function<void()>>;

    ChatChannel(Database& database, std::string name);

    void Publish(const std::string& user, const std::string& text, base::DateTime now);
    // The last `limit` of the messages newer than `afterId`.
    std::span<const ChatMessage> Read(std::int64_t afterId, std::size_t limit) const;
    std::int64_t LastId() const { return messages_.empty() ? 0 : messages_.back().id; }
    // Calls `wake` once, on the thread that publishes, with the first message newer than `afterId`; null,
    // and never calls it, if there is one already.
    Listening Listen(std::int64_t afterId, std::function<void()> wake);

    void MarkPresent(const std::string& user, base::DateTime now) { lastSeen_[user] = now; }
    void Leave(const std::string& user) { lastSeen_.erase(user); }
    std::size_t CountSubscribers(base::DateTime now);

private:
    Database& database_;
    std::string name_;
    std::vector<ChatMessage> messages_;
    std::unordered_map<std::string, base::DateTime> lastSeen_;

    std::mutex listenersMutex_;
    std::int64_t publishedId_;
    std::vector<std::weak_ptr<const std::function<void()>>> listeners_;
    std::size_t pruneAt_ = 64;
};

}  // namespace online
