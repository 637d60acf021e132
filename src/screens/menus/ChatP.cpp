#include "screens/menus/ChatP.h"

#include <algorithm>

#include "base/Utf8.h"
#include "frame/Game.h"
#include "frame/ObjectPoolSystem.h"
#include "frame/PlayNanooManager.h"
#include "screens/menus/ChatSystem.h"
#include "ui/Kit.h"

namespace {

constexpr float kLineHeight = ChatBoxUi::kFontSize * 1.35f;
constexpr Color kOwnBubbleTint = Color::Hex(0xffe08a);

// Fonts are known only to the painter, so this goes by the usual widths of Latin letters, of Hangul and
// of emoji.
float EstimateEms(char32_t letter) {
    return letter == U' ' ? 0.25f : letter < 0x80 ? 0.6f : letter >= 0x1F000 ? 1.3f : 0.92f;
}

// Breaks at blanks as the text does, and within a word too long for a line.
int EstimateLines(std::string_view text) {
    const float perLine = ChatBoxUi::kMessageSize.x / ChatBoxUi::kFontSize;
    int lines = 1;
    float line = 0, word = 0;
    for (const char32_t letter : base::DecodeUtf8(text)) {
        if (letter == U'\n') {
            ++lines;
            line = word = 0;
            continue;
        }
        const float ems = EstimateEms(letter);
        if (line + word + ems > perLine) {
            ++lines;
            if (word + ems > perLine) word = 0;
            line = 0;
        }
        word += ems;
        if (letter == U' ') line += std::exchange(word, 0.0f);
    }
    return lines;
}

}  // namespace

void ChatBoxUi::OnEnable() {
    if (!Bubble) return;
    constexpr Vec2 kPadding{28, 22};
    const Vec2 message = MessageTxt->node().LocalPosition();
    const Vec2 sender = SenderTxt->node().LocalPosition();
    const float textHeight = EstimateLines(MessageTxt->Get()) * kLineHeight;
    const Vec2 size = Vec2{kMessageSize.x, textHeight} + 2.0f * kPadding;
    const float top = message.y + kMessageSize.y / 2 + kPadding.y;
    // However many lines it takes, at the size of the others.
    MessageTxt->node().SetHeight(std::max(textHeight, kMessageSize.y));
    MessageTxt->node().SetLocalPosition({message.x, top - kPadding.y - MessageTxt->node().Size().y / 2});

    // The bubble hangs on the sender's text, so that it is drawn behind the message.
    Bubble->node().SetSize(size);
    Bubble->node().SetLocalPosition(Vec2{message.x, top - size.y / 2} - sender);
    Bubble->color = message.x > 0 ? kOwnBubbleTint : Color{};

    // The line has no height to speak of: its margins reach up to its first row and down to its last.
    const float above = SenderTxt->Get().empty() ? top : sender.y + kLineHeight / 2;
    node().EditBox().margin = {0, above, 0, size.y - top};
}

void ChatP::OnClickLoginToChat() {
    PlayClick();
    node().SetActive(true);
    Ui().UIPXb->SetActive(true);
    if (!Play().chatSystem->isConnected) Play().chatSystem->LoginToChat();
}

void ChatP::OnClickCh1() {
    PlayClick();
    Play().chatSystem->ChangeChannel(0);
}

void ChatP::OnClickCh2() {
    PlayClick();
    Play().chatSystem->ChangeChannel(1);
}

void ChatP::SendMessage() {
    Play().chatSystem->PublishInput(
        fmt::format("{} 환생[{}]\n", PlayNanooManager::Instance().NickName, Player().Rebirth));
}

void ChatP::OnValueChanged() {
    if (ChatContentTr->ChildCount() < kMaxLines) return;
    Node& oldest = ChatContentTr->Child(0);
    oldest.SetActive(false);
    oldest.SetParent(*Ui().PushTr);
}

void ChatP::ShowLine(std::string_view sender, std::string_view message, bool isMine) {
    // A closed panel does not scroll, and would otherwise collect lines without end.
    OnValueChanged();
    Play().objectPoolSystem->ChatBoxUiPool("ChatBoxUi", sender, message, isMine);
    ChatContentTr->GetInParents<ScrollView>()->ScrollToEnd();
}

void ChatP::Update() {
    const std::size_t count = base::DecodeUtf8(inputField->GetText()).size();
    isFull = isFull && count >= kMaxLetters;
    if (shownCount_ == std::pair{count, isFull}) return;
    shownCount_ = {count, isFull};
    LetterCountTxt->Set(
        isFull ? fmt::format("{}자까지만 보낼 수 있어요 ({}/{})", kMaxLetters, count, kMaxLetters)
               : fmt::format("{}/{}", count, kMaxLetters));
    LetterCountTxt->color = isFull ? theme::kBad : theme::kMuted;
}

void ChatP::ShowChannel(int channel) {
    for (int i = 0; i < std::ssize(ChannelTabs); ++i) ChannelTabs[i]->sprite = kit::TabSprite(i == channel);
}
