#include "online/service/ChatChannel.h"

#include <algorithm>

namespace online {

ChatChannel::ChatChannel(Database& database, std::string name)
    : database_(database),
      name_(std::move(name)),
      messages_(database.ChatHistory(name_)),
      publishedId_(LastId()) {}

void ChatChannel::Publish(const std::string& user, const std::string& text, base::DateTime now) {
    // Ids follow the clock, so that a client's place in the channel outlasts a replaced database.
    const std::int64_t clockId = now.Ticks() / (base::DateTime::kTicksPerSecond / 1000);
    ChatMessage message{std::max(LastId() + 1, clockId), user, text};
    database_.AddChatMessage(name_, message, kKeptMessages);
    messages_.push_back(std::move(message));
    if (messages_.size() > kKeptMessages) messages_.erase(messages_.begin());

    std::vector<std::weak_ptr<const std::function<void()>>> woken;
    {
        const std::lock_guard lock(listenersMutex_);
        publishedId_ = LastId();
        woken.swap(listeners_);
        pruneAt_ = 64;
    }
    for (const auto& listener : woken) {
        if (const auto wake = listener.lock()) (*wake)();
    }
}

ChatChannel::Listening ChatChannel::Listen(std::int64_t afterId, std::function<void()> wake) {
    const std::lock_guard lock(listenersMutex_);
    if (publishedId_ > afterId) return nullptr;
    // Waits that ended without news leave their places behind.
    if (listeners_.size() >= pruneAt_) {
        std::erase_if(listeners_, [](const auto& listener) { return listener.expired(); });
        pruneAt_ = std::max<std::size_t>(64, 2 * listeners_.size());
    }
    auto listening = std::make_shared<const std::function<void()>>(std::move(wake));
    listeners_.push_back(listening);
    return listening;
}

std::span<const ChatMessage> ChatChannel::Read(std::int64_t afterId, std::size_t limit) const {
    const std::span newer(std::ranges::upper_bound(messages_, afterId, {}, &ChatMessage::id),
                          messages_.end());
    return newer.last(std::min(limit, newer.size()));
}

std::size_t ChatChannel::CountSubscribers(base::DateTime now) {
    constexpr double kPresenceSeconds = 30;
    std::erase_if(lastSeen_,
                  [&](const auto& entry) { return now.SecondsSince(entry.second) > kPresenceSeconds; });
    return lastSeen_.size();
}

}  // namespace online
