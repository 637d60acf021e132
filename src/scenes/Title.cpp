/*
 * Builds the title scene: first the services, then a canvas with the logo, the start button, the
 * version, the terms and the message box. The start button calls the sign-in service. The terms
 * panel and message box start hidden, and their pointers are left in MainUiManager.
 */
#include <cmath>

#include "frame/FirebaseGoogleAuth.h"
#include "frame/Host.h"
#include "frame/MainUiManager.h"
#include "frame/PlayNanooManager.h"
#include "frame/SoundManager.h"
#include "frame/WorldManager.h"
#include "scenes/MessageBox.h"
#include "scenes/Scenes.h"
#include "ui/Kit.h"

namespace scenes {
namespace {

using namespace kit;

constexpr const char* kTerms =
    "1. 드라빅은 누구나 무료로 즐길 수 있습니다.\n"
    "2. 게임 속 재화와 아이템은 현금 가치가 없으며, 다른 사람과 거래할 수 없습니다.\n"
    "3. 진행 상황은 이 기기에 저장됩니다. 저장 파일을 지우면 되돌릴 수 없습니다.\n"
    "4. 채팅과 닉네임에 욕설이나 광고, 다른 사람의 개인정보를 써서는 안 됩니다.";

constexpr const char* kPrivacy =
    "1. 무작위로 만든 계정 번호, 닉네임, 게임 기록과 채팅 내용을 보관합니다.\n"
    "2. 이 정보는 로그인, 백업, 랭킹, 우편과 채팅에만 씁니다. 이름이나 연락처는 받지 않습니다.\n"
    "3. 닉네임과 랭킹 점수, 채팅 내용은 다른 이용자에게 공개됩니다.";

class Hovers final : public Component {
public:
    void Update() override {
        // Swings 14 units each way, about once in four seconds. Only the flourish offset is
        // written, not the place that At gave the logo.
        node().flourish.offset.y = 14 * static_cast<float>(std::sin(1.6 * Engine::Current().Time()));
    }
};

// A text box for one document. `lines` is the room for its text, so a longer text needs a larger
// count from the caller.
Element Clause(std::string_view name, std::string_view text, int lines, Text*& field) {
    return Well().Fit().Pad({36, 28, 36, 28})(
        {Label(name, text).FontSize(44).Lines(lines).Left().Top().Bind(field)});
}

Element TermsPanel(AgreementP*& field) {
    // With(field) creates the component and sets the pointer. It has to be a statement of its own,
    // since the layout below already reads field->AgreementTxt and its neighbours.
    const Element panel = Popup("AgreementP", {1280, 0}).Hidden().With(field);
    return panel({
        Ribbon("Title", "약관 동의"),
        Stack().Height(50),
        SectionHeader("서비스 이용약관"),
        Clause("AgreementTxt", kTerms, 7, field->AgreementTxt),
        SectionHeader("개인정보 처리방침"),
        Clause("PrivacyTxt", kPrivacy, 6, field->PrivacyTxt),
        TextButton("AgreeB", "모두 동의하고 시작", Hue::Green).Size(720, 150).Bind(field->AgreeB),
    });
}

}  // namespace

void BuildTitle(Node& root) {
    // They start in this order, and the sound service reads its volumes through the world's.
    root.AddChild("WorldManager").Add<WorldManager>().isTestAd = Host::instance->isDeveloper;
    root.AddChild("SoundManager").Add<SoundManager>();
    // Kept as a reference because the button below is bound to its field and calls its method.
    auto& signIn = root.AddChild("FirebaseGoogleAuth").Add<FirebaseGoogleAuth>();
    root.AddChild("PlayNanooManager").Add<PlayNanooManager>();
    // The canvas fills this manager's fields, so it too must exist before the layout.
    auto& ui = root.AddChild("MainUiManager").Add<MainUiManager>();

    Canvas(root)({
        Picture("Backdrop", "Sprites/Title/Backdrop"),
        Picture("Logo", "Sprites/Title/Logo").Size(1140, 532).At(kTop, 0, -90).With<Hovers>(),
        TextButton("GoogleLoginB", "게임 시작")
            .FontSize(84)
            .Size(720, 190)
            .At(kBottom, 0, 220)
            .Bind(signIn.GoogleLoginB)
            .OnClick(signIn, &FirebaseGoogleAuth::TryGoogleLogin),
        Label("VersionTxt").Ink(theme::kMuted).Width(700).At(kBottom, 0, 70).Bind(ui.VersionTxt),
        TermsPanel(ui.agreementP),
        MessageBox(ui.announceBoxUi),
    });
}

}  // namespace scenes
