#include "online/service/ChatChannel.h"

#include <algorithm>
#include <span>

namespace online {

ChatChannel::ChatChannel(Database& database, std::string name)
    : database_(database), name_(std::move(name)), messages_(database.ChatHistory(name_)) {}

void ChatChannel::Publish(const std::string& user, const std::string& text, base::DateTime now) {
    const std::lock_guard turn(publishing_);
    // Ids follow the clock, so that a client's place in the channel outlasts a replaced database.
    const std::int64_t clockId = now.Ticks() / (base::DateTime::kTicksPerSecond / 1000);
    std::int64_t lastId = 0;
    {
        const std::lock_guard lock(mutex_);
        lastId = LastId();
    }
    ChatMessage message{std::max(lastId + 1, clockId), user, text};
    database_.AddChatMessage(name_, message, kKeptMessages);
    std::vector<std::weak_ptr<const std::function<void()>>> woken;
    {
        const std::lock_guard lock(mutex_);
        messages_.push_back(std::move(message));
        if (messages_.size() > kKeptMessages) messages_.erase(messages_.begin());
        woken.swap(listeners_);
        pruneAt_ = kFirstPrune;
    }
    for (const auto& listener : woken) {
        if (const auto wake = listener.lock()) (*wake)();
    }
}

ChatChannel::Listening ChatChannel::Listen(std::int64_t afterId, std::function<void()> wake) {
    const std::lock_guard lock(mutex_);
    if (LastId() > afterId) return nullptr;
    // Waits that ended without news leave their places behind.
    if (listeners_.size() >= pruneAt_) {
        std::erase_if(listeners_, [](const auto& listener) { return listener.expired(); });
        pruneAt_ = std::max(kFirstPrune, 2 * listeners_.size());
    }
    auto listening = std::make_shared<const std::function<void()>>(std::move(wake));
    listeners_.push_back(listening);
    return listening;
}

std::pair<std::vector<ChatMessage>, std::int64_t> ChatChannel::Read(std::int64_t afterId,
                                                                    std::size_t limit) const {
    const std::lock_guard lock(mutex_);
    const std::span newer(std::ranges::upper_bound(messages_, afterId, {}, &ChatMessage::id),
                          messages_.end());
    const auto last = newer.last(std::min(limit, newer.size()));
    return {{last.begin(), last.end()}, LastId()};
}

void ChatChannel::MarkPresent(const std::string& user, base::DateTime now) {
    const std::lock_guard lock(mutex_);
    lastSeen_[user] = now;
}

void ChatChannel::Leave(const std::string& user) {
    const std::lock_guard lock(mutex_);
    lastSeen_.erase(user);
}

std::size_t ChatChannel::CountSubscribers(base::DateTime now) {
    constexpr double kPresenceSeconds = 30;
    const std::lock_guard lock(mutex_);
    std::erase_if(lastSeen_,
                  [&](const auto& entry) { return now.SecondsSince(entry.second) > kPresenceSeconds; });
    return lastSeen_.size();
}

}  // namespace online
