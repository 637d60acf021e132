#pragma once

#include <array>

#include "frame/Fwd.h"
#include "online/Chat.h"

// The player's connection to the chat, made when the chat panel is first opened. It keeps the player in one
// of two channels and turns the client's events into lines of the panel.
class ChatSystem final : public Component, public online::ChatListener {
public:
    static inline const std::vector<std::string> ChArray{"Ch1", "Ch2"};

    void LoginToChat();
    // A full channel sends the player to the other one; with both full the player stays.
    void ChangeChannel(int channel);
    // Publishes the input's text after the prefix and clears the input. Unconnected, the text stays.
    void PublishInput(const std::string& prefix);
    void Input_OnEndEdit() { PublishInput({}); }
    void AddLine(std::string_view lineString);

    void Update() override;
    void OnQuit() override;

    void DebugReturn(online::DebugLevel level, const std::string& message) override;
    void OnDisconnected() override;
    void OnConnected() override;
    void OnChatStateChange(online::ChatState state) override;
    void OnGetMessages(const std::string& channelName, const Texts& senders, const Texts& messages) override;
    void OnPrivateMessage(const std::string& sender, const std::string& message,
                          const std::string& channelName) override;
    void OnSubscribed(const Texts& channels, const std::vector<bool>& results) override;
    void OnUnsubscribed(const Texts& channels) override;
    void OnStatusUpdate(const std::string& user, int status, bool gotMessage,
                        const std::string& message) override;

    std::unique_ptr<online::ChatClient> chatClient;
    std::string userName;
    std::string currentChannelName;
    InputField* inputField = nullptr;
    Text* outputText = nullptr;
    bool isConnected = false;

private:
    void SetChannel(int channel);
    void Join(int channel);

    // Since the player's last choice of channel, one has turned the game away.
    bool isTurnedAway_ = false;
};
