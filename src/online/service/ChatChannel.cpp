#include "online/service/ChatChannel.h"

#include <algorithm>

namespace online {

ChatChannel::ChatChannel(Database& database, std::string name)
    : database_(database), name_(std::move(name)), messages_(database.ChatHistory(name_)) {}

void ChatChannel::Publish(const std::string& user, const std::string& text, base::DateTime now) {
    // Ids follow the clock, so that a client's place in the channel outlasts a replaced database.
    const std::int64_t clockId = now.Ticks() / (base::DateTime::kTicksPerSecond / 1000);
    ChatMessage message{std::max(LastId() + 1, clockId), user, text};
    database_.AddChatMessage(name_, message, kKeptMessages);
    messages_.push_back(std::move(message));
    if (messages_.size() > kKeptMessages) messages_.erase(messages_.begin());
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
