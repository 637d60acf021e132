/*
 * Turns a chat state into text by indexing a table kept in enumerator order.
 */
#include "online/Chat.h"

namespace online {

std::string_view ToString(ChatState state) {
    constexpr std::string_view kNames[] = {"Disconnected", "Connecting", "Connected"};
    return kNames[static_cast<int>(state)];
}

}  // namespace online
