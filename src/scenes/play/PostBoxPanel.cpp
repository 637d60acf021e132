/*
 * Builds the mailbox dialog and registers the template for one mail row. The row and the dialog
 * each carry a component whose fields are bound while their trees are described, and the finished
 * dialog is then asked to set its content.
 */
#include "frame/Game.h"
#include "scenes/Scenes.h"
#include "screens/menus/PostBoxP.h"
#include "ui/Kit.h"
#include "ui/UiBaseComponent.h"

namespace scenes {
namespace {

using namespace kit;

Node& MailRow() {
    const Element root = Card().Height(220);
    PostUi& row = root.node().Add<PostUi>();
    return root({
        Picture({}, "Sprites/Ui/Frame_N")
            .Size(170)({
                Picture("ItemImg", "Sprites/Menu/Post").Margin(20).Bind(row.ItemImg),
                Label("ItemCountTxt")
                    .Heading()
                    .FontSize(44)
                    .Width(170)
                    .At(kBottom, 0, -4)
                    .Bind(row.ItemCountTxt),
            }),
        Label("MessageTxt").Plain().Lines(3).Left().Bind(row.MessageTxt),
        TextButton("GetB", "받기", Hue::Green).Size(220, 130).Bind(row.GetB),
    });
}

}  // namespace

void BuildPostBoxPanel(const PlayLayers& layers) {
    Engine::Current().DefineTemplate("Prefabs/PostUi", MailRow);

    const Element close = CloseButton("Close_Button").OnClick(Ui(), &PlayUiManager::OnClickOffAllUiP);
    const Element dialog = Dialog("PostBoxP", "우편함", {1340, 1500}, close).With<UiBaseComponent>();
    PostBoxP& postBox = *(Ui().postBoxP = &dialog.node().Add<PostBoxP>());
    // The list and the note for an empty mailbox lie in the same Stack, so they share one area
    // instead of following each other.
    dialog.Into(layers.dialogs)({
        Stack().Background("Well")({
            ScrollList("PostBoxListGrid").Margin(16).BindContent(postBox.PostBoxListGrid),
            EmptyNote("Empty_Layer", "Sprites/Menu/Post", "받은 우편이 없습니다."),
        }),
    });
    // Comes last because PostBoxListGrid is bound only while the tree above is described.
    postBox.SetContent();
}

}  // namespace scenes
