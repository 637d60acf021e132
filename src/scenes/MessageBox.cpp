/*
 * Builds the message box that the title and play scenes share, and sizes its texts to their words.
 * The caller's pointer is filled first, then the parts are bound to the fields of the object
 * behind it. The box starts hidden; each time it is shown, FitsItsLines estimates the lines of its
 * two texts and sets their heights.
 */
#include "scenes/MessageBox.h"

#include "base/Utf8.h"
#include "scenes/Scenes.h"
#include "ui/AnnounceBoxUi.h"
#include "ui/PlayUiManager.h"

namespace scenes {

using namespace kit;

namespace {

// Gives a text the height that its words need each time the box opens, and none while it is empty.
class FitsItsLines final : public Component {
public:
    // Measures only on being enabled, so the text must be set before the box opens.
    void OnEnable() override {
        const Text& text = *node().Get<Text>();
        // An estimate from an average letter width: at size 44 a letter takes 37.4, so 27 fit in
        // 1020.
        const int lettersPerLine = static_cast<int>(kWidth / (text.style.size * kLetterWidth));
        int lines = 1;
        int column = 0;
        for (const char32_t letter : base::DecodeUtf8(text.Plain())) {
            if (letter != U'\n' && ++column <= lettersPerLine) continue;
            ++lines;
            column = 0;
        }
        // Past 14 lines the height stops growing. Two lines at size 44 with 0.4 spare give 59.4 *
        // 2.4, about 143.
        const float height = text.style.size * kLinePitch * (std::min(lines, kMostLines) + spareLines);
        // Not 0, which would ask for all the room there is.
        node().SetHeight(text.Get().empty() ? 1 : height);
    }

    float spareLines = 0.4f;

private:
    static constexpr float kWidth = 1020;
    static constexpr float kLetterWidth = 0.85f;
    static constexpr float kLinePitch = 1.35f;
    static constexpr int kMostLines = 14;
};

}  // namespace

Element MessageBox(AnnounceBoxUi*& field) {
    const Element popup =
        Popup("AnnounceBoxUi", {1180, 0}).Pad({70, 84, 70, 64}).Gap(12).With(field).Hidden();
    // Valid only because With(field) above has set the pointer.
    AnnounceBoxUi& box = *field;
    FitsItsLines* body = nullptr;
    popup({
        Ribbon("RebonObj", {}).Bind(box.RebonObj).Bind(box.RebonTxt),
        Label("AnnounceTxt").FontSize(theme::kLarge).Lines(3).With(body).Bind(box.AnnounceTxt),
        Label("RebirthWarnTxt").Ink(theme::kBad).Lines(2).With<FitsItsLines>().Bind(box.RebirthWarnTxt),
        Row().Height(136).Gap(32).Justify(0.5f)({
            TextButton("NoB", "취소", Hue::Gray).Size(440, 136).Bind(box.NoB).Bind(box.NoBTxt),
            TextButton("OkB", "확인", Hue::Green).Size(440, 136).Bind(box.OkB).Bind(box.OkBTxt),
            TextButton("CheckB", "확인").Size(440, 136).Bind(box.CheckB),
        }),
    });
    // `body` is null until the layout above has run.
    body->spareLines = 1.4f;
    box.RebonTxt->node().name = "RebonTxt";
    box.NoBTxt->node().name = "NoBTxt";
    box.OkBTxt->node().name = "OkBTxt";
    return popup;
}

void BuildMessageBox(const PlayLayers& layers) {
    MessageBox(PlayUiManager::instance->announceBoxUi).Into(layers.popups);
}

}  // namespace scenes
