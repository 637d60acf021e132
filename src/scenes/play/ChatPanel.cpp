/*
 * Builds the chat dialog and registers the template for a single chat line. Both parts follow one
 * pattern: the component is added to its node first, and the widgets are then bound straight into
 * its fields. After the layout is in place, the scroll list and the input field are wired to the
 * chat code. The last step takes the chat button and its text from the HUD, so the HUD must hold
 * them before this runs.
 */
#include "frame/Game.h"
#include "scenes/Scenes.h"
#include "screens/menus/ChatP.h"
#include "screens/menus/ChatSystem.h"
#include "ui/Kit.h"
#include "ui/UiBaseComponent.h"

namespace scenes {
namespace {

using namespace kit;

Node& ChatLine() {
    constexpr Vec2 kSize = ChatBoxUi::kMessageSize;
    const Element root = Stack().Height(1);
    // The component has to exist before the children are built, since they bind into its fields.
    ChatBoxUi& line = root.node().Add<ChatBoxUi>();
    return root({
        Label("SenderTxt")
            .Plain()
            .FontSize(theme::kSmall)
            .Ink(theme::kGold)
            .Left()
            .Width(kSize.x)
            .Bind(line.SenderTxt)({
                Stack().Background("Bubble").Bind(line.Bubble),
            }),
        Label("MessageTxt")
            .Plain()
            .OnParchment()
            .FontSize(ChatBoxUi::kFontSize)
            .Lines(3)
            .Left()
            .Top()
            .Size(kSize.x, kSize.y)
            .Bind(line.MessageTxt),
        Stack().Size(72)({Icon("Sprites/Menu/Chat", 72).At(kCentre, -12, 56)}),
    });
}

}  // namespace

void BuildChatPanel(const PlayLayers& layers) {
    // Only the function is registered here under this name; this call site does not build a line
    // itself.
    Engine::Current().DefineTemplate("Prefabs/ChatBoxUi", ChatLine);

    const Element close = CloseButton("OnClickOffAllUiP").OnClick(Ui(), &PlayUiManager::OnClickOffAllUiP);
    const Element dialog = Dialog("ChatP", "채팅", {1340, 1900}, close).With<UiBaseComponent>();
    // One component is reached in two ways: through Ui().chatP by other code and through chat by
    // the bindings below.
    ChatP& chat = *(Ui().chatP = &dialog.node().Add<ChatP>());
    const Element lines =
        ScrollList("ChatContentTr").BindContent(chat.ChatContentTr).Pad({0, 8, 0, 8}).Margin(12);

    dialog.Into(layers.dialogs)({
        TabBar()({
            Tab("OnClickCh1", "1채널", true).Bind(chat.ChannelTabs[0]).OnClick(chat, &ChatP::OnClickCh1),
            Tab("OnClickCh2", "2채널").Bind(chat.ChannelTabs[1]).OnClick(chat, &ChatP::OnClickCh2),
        }),
        Stack().Background("Well")({lines}),
        Label("LetterCountTxt")
            .FontSize(theme::kSmall)
            .Right()
            .Margin({0, 0, 200, 0})
            .Bind(chat.LetterCountTxt),
        Row().Height(120)({
            TextField("inputField", "메시지를 입력하세요", ChatP::kMaxLetters).Bind(chat.inputField),
            IconButton("SendMessage", "Sprites/Icons/Send", Hue::Green)
                .Size(170, 120)
                .OnClick(chat, &ChatP::SendMessage),
        }),
    });
    lines.node().Get<ScrollView>()->onChanged.Add(chat, [&chat] { chat.OnValueChanged(); });
    // The chat system is looked up when a message is submitted, so it need not exist yet while the
    // panel is built.
    chat.inputField->onSubmit.Add([] { Play().chatSystem->Input_OnEndEdit(); });
    chat.inputField->onTooLong.Add(chat, [&chat] { chat.isFull = true; });
    // A message near the limit takes two lines rather than shrinking out of sight.
    chat.inputField->label->style.wraps = true;

    // Find and Child(1) are used without a check: the HUD needs a node named ChatB whose child at
    // index 1 carries a Text.
    chat.ChatB = layers.hud.Find("ChatB")->Get<Button>();
    chat.LastMessageTxt = chat.ChatB->node().Child(1).Get<Text>();
}

}  // namespace scenes
