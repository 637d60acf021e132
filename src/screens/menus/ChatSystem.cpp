/*
 * Keeps the player in one of two chat channels and passes the chat client's events on to the
 * panel. LoginToChat makes the client, picks a channel by its subscriber count and connects;
 * OnConnected then subscribes to whatever currentChannelName holds. Later moves go through Join,
 * which leaves both channels before it enters one. SetChannel writes currentChannelName and tells
 * the panel, while publishing, subscribing and the retry after a refusal read it.
 */
#include "screens/menus/ChatSystem.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <utility>

#include "frame/Game.h"
#include "frame/Host.h"
#include "frame/PlayNanooManager.h"
#include "online/Services.h"
#include "screens/menus/ChatP.h"
#include "screens/menus/ForeignText.h"

namespace {

constexpr int kLoginCapacity = 100;
constexpr int kChannelCapacity = 50;
constexpr int kHistoryAtLogin = 10;
constexpr int kLastSeenAtChange = 10;
constexpr std::size_t kMaxNicknameLetters = 24;

// Keeps the one line break that parts the sender's name from what they typed.
std::string Readable(std::string_view message) {
    // Without a line break this is npos, so the first part is the whole message and nothing is
    // appended.
    const std::size_t lineBreak = message.find('\n');
    std::string text = ForeignText(message.substr(0, lineBreak), ChatP::kMaxLetters);
    // The second part still starts with the break, which ForeignText strips as a control
    // character, so it is put back by hand. Each part has its own limit of 60 letters.
    if (lineBreak != message.npos) text += '\n' + ForeignText(message.substr(lineBreak), ChatP::kMaxLetters);
    return text;
}

}  // namespace

void ChatSystem::LoginToChat() {
    userName = PlayNanooManager::Instance().UserId;
    chatClient = Host::instance->services.MakeChatClient(*this);
    AddLine("연결시도");
    SetChannel(0);
    // The counts follow the order of ChArray. With an empty list no channel passes for full, so
    // the login goes ahead.
    chatClient->CountSubscribers(ChArray, [this](const std::vector<int>& counts) {
        if (!counts.empty() && counts[0] > kLoginCapacity) {
            return AddLine(Dravik_PublicData::Text("Msg_Chat_Max_Connect"));
        }
        // The service lets no more into a channel than the buttons do.
        const auto isFull = [&](int which) { return !counts.empty() && counts[which] >= kChannelCapacity; };
        if (isFull(0)) {
            if (isFull(1)) return AddLine("모든 채널 정원 가득참");
            SetChannel(1);
            AddLine("1채널 정원 가득참");
        }
        // Comes after the choice of channel, because OnConnected subscribes to the one set by
        // then: 50 in the first and 49 in the second lead to the second.
        chatClient->Connect();
    });
}

void ChatSystem::ChangeChannel(int channel) {
    if (!chatClient) return;
    // A new choice by the player earns a new retry in OnSubscribed.
    isTurnedAway_ = false;
    chatClient->CountSubscribers(ChArray, [this, channel](const std::vector<int>& counts) {
        const auto isFull = [&](int which) { return !counts.empty() && counts[which] >= kChannelCapacity; };
        const int other = 1 - channel;
        if (!isFull(channel)) return Join(channel);
        // Returns before Join, so the present subscription is kept.
        if (isFull(other)) return AddLine("모든 채널 정원 가득참");
        Join(other);
        AddLine(fmt::format("{}채널 정원 가득참", channel + 1));
    });
}

void ChatSystem::Join(int channel) {
    chatClient->Unsubscribe(ChArray);
    // Must come before Subscribe, which takes the name set here.
    SetChannel(channel);
    chatClient->Subscribe(currentChannelName, kLastSeenAtChange, online::ChatClient::kWholeHistory);
}

void ChatSystem::SetChannel(int channel) {
    // Any channel but 0 or 1 makes at() throw before the panel is told.
    currentChannelName = ChArray.at(channel);
    Ui().chatP->ShowChannel(channel);
}

void ChatSystem::PublishInput(const std::string& prefix) {
    const std::string text = inputField->GetText();
    if (text.empty() || !chatClient) return;
    // The input is cleared only when Publish reports success; otherwise the text stays for another
    // try.
    if (chatClient->Publish(currentChannelName, prefix + text)) inputField->SetText({});
}

void ChatSystem::AddLine(std::string_view lineString) {
    Ui().chatP->ShowLine("Server", lineString, false);
}

void ChatSystem::Update() {
    if (chatClient) chatClient->Service();
}

void ChatSystem::OnQuit() {
    if (chatClient) chatClient->Disconnect();
}

void ChatSystem::OnConnected() {
    AddLine(ForeignText(PlayNanooManager::Instance().NickName, kMaxNicknameLetters) + "님이 접속하셨습니다");
    isConnected = true;
    chatClient->Subscribe(currentChannelName, 0, kHistoryAtLogin);
}

void ChatSystem::OnDisconnected() {
    AddLine("연결이 끊어졌습니다.");
    isConnected = false;
}

void ChatSystem::OnGetMessages(const std::string&, const Texts& senders, const Texts& messages) {
    ChatP& panel = *Ui().chatP;
    for (std::size_t i = 0; i < messages.size(); ++i) {
        std::string text = Readable(messages[i]);
        // The name already stands in the text, before the break, so no sender is passed. A senders
        // list shorter than messages makes at() throw.
        panel.ShowLine({}, text, senders.at(i) == userName);
        std::ranges::replace(text, '\n', ':');
        panel.LastMessageTxt->Set(text);
    }
}

void ChatSystem::OnSubscribed(const Texts& channels, const std::vector<bool>& results) {
    if (std::ranges::find(results, false) == results.end()) {
        isTurnedAway_ = false;
        return AddLine(fmt::format("채널 입장 ({})", fmt::join(channels, ",")));
    }
    // The channel filled after it was counted: as at a full channel's button, the other is tried once.
    if (std::exchange(isTurnedAway_, true)) return AddLine("모든 채널 정원 가득참");
    // Only a first refusal gets this far; a second in a row finds the flag set and stops above, so
    // two full channels cannot send the player back and forth. The channel is read before Join
    // changes it: refused at 0, the game joins 1 and the line names channel 1.
    const int channel = currentChannelName == ChArray[0] ? 0 : 1;
    Join(1 - channel);
    AddLine(fmt::format("{}채널 정원 가득참", channel + 1));
}

void ChatSystem::OnUnsubscribed(const Texts& channels) {
    AddLine(fmt::format("채널 퇴장 ({})", fmt::join(channels, ",")));
}

void ChatSystem::DebugReturn(online::DebugLevel level, const std::string& message) {
    using enum online::DebugLevel;
    Log("{}{}", level == Error ? "error: " : level == Warning ? "warning: " : "", message);
}

void ChatSystem::OnChatStateChange(online::ChatState state) {
    Log("OnChatStateChange = {}", online::ToString(state));
}

void ChatSystem::OnPrivateMessage(const std::string&, const std::string& message, const std::string&) {
    Log("OnPrivateMessage : {}", message);
}

void ChatSystem::OnStatusUpdate(const std::string& user, int status, bool, const std::string& message) {
    Log("status : {} is {}, Msg : {} ", user, status, message);
}
