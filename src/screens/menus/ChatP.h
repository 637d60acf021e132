#pragma once

#include "frame/Fwd.h"

// A pooled chat line. The pool places and fills its three children; when it is shown, the message wraps
// and the line fits its bubble and its own height to what they say.
class ChatBoxUi final : public Component {
public:
    static constexpr float kFontSize = 38;
    // Of a message of two lines; a longer one grows downwards.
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
    // Counts the typed letters against the limit, and says so when the field has refused some.
    void Update() override;

    InputField* inputField = nullptr;
    Text* outputTxt = nullptr;
    Node* ChatContentTr = nullptr;
    Button* ChatB = nullptr;
    Text* LastMessageTxt = nullptr;  // on ChatB
    Text* LetterCountTxt = nullptr;
    std::array<Image*, 2> ChannelTabs{};
    // Since the field last refused letters for being full.
    bool isFull = false;

private:
    std::optional<std::pair<std::size_t, bool>> shownCount_;
};
