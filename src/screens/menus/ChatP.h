#pragma once

#include "frame/Fwd.h"

// A pooled chat line. The pool places and fills its three children; when it is shown, the line fits its
// bubble and its own height to what they say.
class ChatBoxUi final : public Component {
public:
    static constexpr float kFontSize = 38;
    static constexpr Vec2 kMessageSize{660, 154};

    void OnEnable() override;

    Text* SenderTxt = nullptr;
    Text* MessageTxt = nullptr;
    Image* Bubble = nullptr;
};

// The chat panel: the lines, the input and the two channel buttons. ChatSystem holds the connection.
class ChatP final : public Component {
public:
    static constexpr int kMaxLines = 10;
    static constexpr int kMaxLetters = 60;

    void OnClickLoginToChat();
    void OnClickCh1();
    void OnClickCh2();
    void SendMessage();
    // Hands the oldest line back to the pool once the list is full.
    void OnValueChanged();

    void ShowLine(std::string_view sender, std::string_view message, bool isMine);
    void ShowChannel(int channel);

    InputField* inputField = nullptr;
    Text* outputTxt = nullptr;
    Node* ChatContentTr = nullptr;
    Button* ChatB = nullptr;
    Text* LastMessageTxt = nullptr;  // on ChatB
    std::array<Image*, 2> ChannelTabs{};
};
