/*
 * Builds the battle controls: the boss timer, the challenge button, the row for skill buttons and
 * the window for a lost boss fight. The first three go to the HUD layer and the window to the
 * popups. The timer, challenge button and window start hidden and are bound to fields of the UI
 * manager. Skill buttons come from a template whose use event is passed to the world's effect
 * system.
 */
#include "battle/SkillEffectSystem.h"
#include "battle/SkillSystem.h"
#include "battle/StageSystem.h"
#include "frame/Game.h"
#include "scenes/Scenes.h"
#include "ui/Kit.h"

namespace scenes {
namespace {

using namespace kit;

// Shared by the button and the row that holds it, so both change together.
constexpr float kSkillButtonSide = 150;

Element BossTimer() {
    return Row("BossTimer")
        .Background("Pill")
        .Size(330, 84)
        .Pad({14, 0, 28, 0})
        .Gap(6)
        .Hidden()({
            Icon("Sprites/Icons/Clock", 68),
            Label("BossTimeLeftTxt").Heading().FontSize(56).Ink(theme::kGold).Bind(Ui().BossTimeLeftTxt),
        });
}

Element ChallengeButton() {
    BossChallengeUI* challenge = nullptr;
    // The component is created here, in a statement of its own, because the next one dereferences
    // `challenge`.
    const Element button = ColorButton("BossChallengeB", Hue::Red).With(challenge).Bind(Ui().BossChallengeB);
    return button.OnClick(*challenge, &BossChallengeUI::OnClickBossChallengeB)
        .Size(400, 120)
        .Hidden()({
            Row().Gap(8)({
                Icon("Sprites/Icons/Skull", 78),
                Label({}, "보스 도전").Heading().FontSize(56).Ink({}),
            }),
        });
}

Element Advice(std::string_view sprite, std::string_view text) {
    return Row().Height(96).Gap(24)({Icon(sprite, 88), Caption(text).Left()});
}

Element LosePanel() {
    BossLoseUi* lose = nullptr;
    // Built ahead of the popup: the component sits on this button, and `lose` must be set before
    // OnClick uses it.
    const Element confirm = TextButton("OnClickBossLoseP", "확인").Width(440).With(lose);
    return Popup("BossLoseP", {1120, 0})
        .Pad({64, 120, 64, 60})
        .Bind(Ui().BossLoseP)
        .Hidden()({
            Ribbon("Title", "보스 공략 실패"),
            Icon("Sprites/Icons/Skull", 230),
            Caption("시간 안에 보스를 쓰러뜨리지 못했어요.\n앞선 스테이지에서 힘을 기르고 다시 도전하세요!")
                .Lines(2),
            Well()
                .Fit()
                .Pad({32, 20, 32, 20})
                .Gap(8)({
                    Advice("Sprites/Icons/Tap", "화면을 탭해서 골드를 모아요."),
                    Advice("Sprites/Goods/Mercenary", "용병의 레벨을 올려요."),
                    Advice("Sprites/Icons/Sword", "준비되면 [보스 도전]을 눌러요."),
                }),
            confirm.OnClick(*lose, &BossLoseUi::OnClickBossLoseP),
        });
}

Node& MakeSkillButton(SkillEffectSystem& effects) {
    ActiveSkillEntity* skill = nullptr;
    const Element button = BareButton({}).Size(kSkillButtonSide).With(skill);
    button({
        Picture("SkillImg").Bind(skill->SkillImg),
        Picture("CooltimeImg").Tint({0.85f, 0.85f, 0.85f}).Bind(skill->CooltimeImg),
    });
    // CooltimeImg is null until the layout above has bound it. The picture fills from the bottom.
    skill->CooltimeImg->fill = Image::Fill::FromBottom;
    // `skill` is captured by value, as the local pointer ends with this function, while `effects`
    // refers to the system in the world. The skill's number is read at each use, so it may be
    // assigned after the button is made.
    skill->onUsed.Add(effects, [skill, &effects] {
        effects.OnClickTestShowEffect(Dravik_Skill::At(skill->activeSkillComponent->Num).keyName);
    });
    return button;
}

}  // namespace

void BuildBattleHud(const PlayLayers& layers) {
    // at(0) throws if the world holds no effect system, so the field must be built before this
    // part.
    SkillEffectSystem& effects = *layers.world.GetAllInChildren<SkillEffectSystem>().at(0);
    Engine::Current().DefineTemplate("Prefabs/ActiveSkillButton",
                                     [&effects]() -> Node& { return MakeSkillButton(effects); });

    // The column's 216 is the timer's 84, the gap of 12 and the button's 120. The skill row's 680
    // has room for four buttons of 150.
    Element(layers.hud)({
        // At a time-out both show, the button below the time that ran out.
        Column().Size(400, 216).Gap(12).At(kTop, 0, -416)({BossTimer(), ChallengeButton()}),
        Row("SkillButtonTr")
            .Size(680, kSkillButtonSide)
            .Justify(1)
            .At(kBottomRight, -24, 240)
            .Bind(Ui().SkillButtonTr),
    });
    // Above the windows that the player may have open when the time runs out.
    LosePanel().Into(layers.popups);
}

}  // namespace scenes
