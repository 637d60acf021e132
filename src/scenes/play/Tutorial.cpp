#include <boost/algorithm/string/replace.hpp>

#include "engine/render/Painter.h"
#include "frame/Game.h"
#include "scenes/Scenes.h"
#include "screens/hero/HeroP.h"
#include "ui/Kit.h"
#include "ui/TutorialP.h"
#include "ui/TutorialUi.h"

namespace scenes {

using namespace kit;

namespace {

// Dims the screen except for one widget, which it frames, and points a hand at whatever leads on.
class Spotlight final : public Graphic {
public:
    // Takes null for a line without a widget, which hides the frame and dims the whole screen.
    void Aim(Node* target) {
        target_ = target;
        frame->SetActive(target != nullptr);
        // The target's panel may have been opened or filled just now, so the layout is brought up
        // to date before the list scrolls to the target.
        Engine::Current().UpdateLayout();
        if (auto* list = target ? target->GetInParents<ScrollView>() : nullptr) list->Reveal(*target);
        // Places frame and hand at once, so they do not spend a frame at the previous target.
        LateUpdate();
    }

    // Follows the target each frame, because it may move, for instance in a scrolling list. World
    // positions are brought into this node's space, where frame and hand live.
    void LateUpdate() override {
        const Affine toLocal = node().WorldTransform().Inverse();
        if (target_) {
            const Rect lit = toLocal * target_->WorldRect();
            frame->SetLocalPosition(lit.Centre());
            if (frame->Size() != lit.Size()) frame->SetSize(lit.Size());
        }
        // The hand points at the frame only when the player has to press the widget itself, which
        // shows in the Next button being disabled. Otherwise it points at Next, even if a widget
        // is lit.
        const Node& pressed = target_ && !next->IsInteractable() ? *frame : next->node();
        // Swings between -14 and 14, about once every 0.9 seconds. On the 260 wide Next button the
        // hand sits 78 to the right and between 96 and 124 up.
        const auto bob = static_cast<float>(std::sin(Engine::Current().Time() * 7)) * 14;
        // From above, upside down: the menu leaves no room below its buttons.
        hand->SetLocalPosition(toLocal * pressed.WorldPosition() + Vec2{pressed.Size().x * 0.3f, 110 + bob});
    }

    void Draw(Painter& painter) override {
        const Rect all = Rect::Centred(node().Size());
        // Without a target the lit area is empty and at the origin: the upper and lower strips
        // then meet at y = 0 and cover everything, and the side strips have no height.
        const Rect lit = target_ ? frame->LocalTransform() * Rect::Centred(frame->Size()) : Rect{};
        // Four strips around the hole: above and below at full width, then left and right at the
        // hole's height. They must not overlap, since the colour is translucent and would look
        // darker there. In an area from -50 to 50 with a hole from (-10, -10) to (20, 10), the
        // right strip runs from x = 20 to 50 and y = -10 to 10.
        painter.DrawSolid({{all.min.x, lit.max.y}, all.max}, color);
        painter.DrawSolid({all.min, {all.max.x, lit.min.y}}, color);
        painter.DrawSolid({{all.min.x, lit.min.y}, {lit.min.x, lit.max.y}}, color);
        painter.DrawSolid({{lit.max.x, lit.min.y}, {all.max.x, lit.max.y}}, color);
    }

    Node* frame = nullptr;
    Node* hand = nullptr;
    Button* next = nullptr;

private:
    // Belongs to another panel, so it is held through a Handle and tested before each use.
    Handle<Node> target_;
};

// Windows that open by themselves, such as the calendar, wait out of sight until the speaker has finished.
class VeilsLayer final : public Component {
public:
    // A plain flag and not a count, so it suits one active overlay at a time: the first to be
    // disabled brings the layer back.
    void OnEnable() override { layer->culled = true; }
    void OnDisable() override { layer->culled = false; }

    Node* layer = nullptr;
};

// One line of speech. The target is a function because the widget is looked up when the line is
// shown; some, such as the weapon's row, need not exist while the overlays are built. Null stands
// for no widget.
struct Line {
    const char* text;
    // The widget that the line is about.
    Node* (*target)() = nullptr;
};

// Turns a widget field of the play interface, chosen at compile time, into a plain function that
// fits Line::target.
template <auto field>
Node* Hud() {
    return &(Ui().*field)->node();
}

// Lights the parent, so that the whole pill is framed and not just its number.
template <auto field>
Node* PillOf() {
    return Hud<field>()->Parent();
}

Node* OnHeroPanel(std::string_view name) {
    return Ui().heroP->HeroPanel->Find(name);
}

// Five lines exactly: the counter then ends at 50, and the gift comes with the last.
constexpr Line kWelcome[] = {
    {"어서 오세요, 단장님!\n저는 용병단의 살림을 맡은 <b>리네</b>예요.\n함께 드라빅 최고의 용병단을 만들어 "
     "봐요!"},
    {"화면을 <b>탭</b>할 때마다 <b>골드</b>가 쏟아져요.\n탭으로는 몬스터가 다치지 않으니\n마음 놓고 "
     "두드리세요!",
     PillOf<&PlayUiManager::GoldTxt>},
    {"싸움은 <b>용병</b>들의 몫이에요.\n용병이 몬스터의 체력을 모두 깎으면\n다음 스테이지로 나아가요.",
     Hud<&PlayUiManager::MonsterHpSlider>},
    {"그런데 아직 용병이 한 명도 없네요?\n걱정 마세요. 제가 믿음직한 친구를\n<b>선물</b>로 소개해 드릴게요!"},
    {"첫 용병 <b>메이미</b>가 합류했어요!\n메이미가 싸우는 동안\n단장님은 탭으로 골드를 모아 주세요."},
};

// Three lines exactly: the counter then ends at 70.
constexpr Line kFirstKill[] = {
    {"첫 승리예요! 몬스터를 잡으면 <b>포인트</b>를 얻어요.\n포인트로 상자를 열어 <b>용병 조각</b>을 "
     "모으면\n새 용병을 고용할 수 있어요.",
     PillOf<&PlayUiManager::MercenaryPTxt>},
    {"상자와 고용은 <b>용병</b> 메뉴에 있어요.\n거기서 골드로 용병을 <b>레벨업</b>하면\n몬스터가 훨씬 빨리 "
     "쓰러져요.",
     Hud<&PlayUiManager::mercenaryB>},
    {"10 스테이지마다 <b>보스</b>가 나타나요.\n제한 시간 안에 못 잡아도 괜찮아요.\n용병을 키워서 <b>다시 "
     "도전</b>하면 되니까요!"},
};

// From the fourth line on, each belongs to one step of TutorialUi::OnClickNextB3.
constexpr Line kHeroTour[] = {
    {"<b>100 스테이지</b> 돌파를 축하드려요!\n이제 <b>환생</b>을 알려 드릴 때가 됐네요."},
    {"환생하면 스테이지와 골드를 내려놓는 대신\n많은 <b>포인트</b>를 받아요.\n멀리 나아갔을수록 보상도 "
     "커져요."},
    {"보스가 너무 강해 더 나아갈 수 없을 때\n<b>영웅</b> 메뉴에서 환생해 보세요.\n받은 포인트로 훨씬 강해질 "
     "수 있어요."},
    {"영웅 메뉴를 함께 둘러볼까요?\n<b>영웅</b> 버튼을 눌러 주세요.", Hud<&PlayUiManager::HeroB>},
    {"단장님도 골드로 성장할 수 있어요.\n<b>레벨업</b> 버튼을 눌러 보세요.",
     [] { return OnHeroPanel("OnClickUpgradeLv"); }},
    {"영웅의 레벨이 오르면 <b>탭 데미지</b>가 커져요.\n탭 데미지가 클수록 <b>스킬</b>이 "
     "강해진답니다.\n그리고 드릴 선물이 하나 더 있어요!"},
    {"단장님을 위한 <b>무기</b>예요.\n<b>장비</b> 탭을 눌러 확인해 보세요.",
     [] { return &Ui().heroP->EquipBImg->node(); }},
    {"장비는 네 부위로 나뉘어 있어요.\n<b>무기</b>를 눌러 주세요.",
     [] { return &Ui().heroP->slots[0].tab->node(); }},
    {"방금 받은 무기가 여기 있네요.\n장비는 <b>장착</b>해야 힘을 발휘해요."},
    {"<b>장착</b> 버튼을 눌러\n무기를 들어 보세요.",
     [] { return Ui().tutorialP->Tutorialsobj[2]->WeaponRowTr->Find("EquipB"); }},
    {"정말 잘 어울려요! 제 안내는 여기까지예요.\n용병들에게도 장비를 챙겨 주는 것, 잊지 마세요.\n단장님의 "
     "모험을 응원할게요!"},
};

// <b> marks the words to stress.
std::string Stressed(std::string text) {
    // "<b>골드</b>" becomes "<color=#c8401e>골드</color>".
    boost::replace_all(text, "<b>", "<color=#c8401e>");
    boost::replace_all(text, "</b>", "</color>");
    return text;
}

// The overlay's stand-ins for the widget in the spotlight: each does that widget's work, then leads on.
Element StandIns(TutorialUi& overlay, const std::function<void()>& leadOn) {
    const auto standIn = [&](std::string_view name, Button*& field, std::function<void()> work) {
        return BareButton(name).Bind(field).Hidden().OnClick(std::move(work)).OnClick(leadOn);
    };
    // This stack becomes the Spotlight's frame, which is moved and sized to match the target. The
    // buttons in it therefore cover the real widget, and the highlight reaches 20 beyond it on
    // each side.
    return Stack()({
        Stack().Background("Highlight").Margin(-20),
        standIn("CharInfoB", overlay.CharInfoB,
                [] {
                    // Closes whatever is open first, so the hero panel comes up alone.
                    Ui().OnClickOffAllUiP();
                    Ui().OnClickHeroP();
                }),
        standIn("LvUpB", overlay.LvUpB, [] { Ui().heroP->OnClickUpgradeLv(); }),
        standIn("EquipB", overlay.EquipB, [] { Ui().heroP->OnClickEquipB(); }),
        standIn("WeaponB", overlay.WeaponB, [] { Ui().heroP->OnClickSwordInventory(); }),
        standIn("EquipEquipmentB", overlay.EquipEquipmentB,
                [&overlay] { overlay.OnClickEquipTutorialWeapon(); }),
        standIn("RebirthB", overlay.RebirthB, [] {}),
    });
}

Element Speech(TutorialUi& overlay, const std::function<void()>& leadOn) {
    const auto cornerButton = [](std::string_view name, std::string_view caption, Hue hue) {
        return TextButton(name, caption, hue).Size(260, 120).At(kBottomRight, -40, -56);
    };
    return Stack().Size(1340, 330)({
        // In a space a tenth the size, where a line's shake is a wiggle and not a leap.
        Stack().Size(480, 608).At(kTopLeft, 10, 530)({
            Picture("CharImg", "Sprites/Tutorial/Speaker").Size(4800, 6080).Bind(overlay.CharImg),
        }),
        Stack().Background("Bubble")({
            Label("SpeakTxt")
                .OnParchment()
                .FontSize(theme::kLarge)
                .Lines(4)
                .Left()
                .Margin({64, 0, 48, 10})
                .Bind(overlay.SpeakTxt),
        }),
        Stack().Background("Header").Size(250, 88).At(kTopLeft, 470, 56)({
            Caption("리네").Heading().FontSize(48).Ink(theme::kGold),
        }),
        cornerButton("NextB", "다음", Hue::Gold).Bind(overlay.NextB).OnClick(leadOn),
        cornerButton("Xb", "닫기", Hue::Green)
            .Bind(overlay.Xb)
            .Hidden()
            .OnClick([] { Ui().OnClickOffAllUiP(); })
            .OnClick(leadOn),
    });
}

Element Overlay(TutorialP& holder, std::span<const Line> lines, void (TutorialUi::*step)(), float speechY) {
    TutorialUi* overlay = nullptr;
    Spotlight* light = nullptr;
    // Both pointers are set here, before the children below are built from them. Blocks keeps taps
    // from reaching the game underneath.
    const Element root =
        Stack("TutorialUi").Blocks().Hidden().With(overlay).With(light).Tint(theme::kScrim.WithAlpha(0.6f));
    const auto leadOn = [overlay, step] { (overlay->*step)(); };
    root({
        Column("WeaponRowTr").Size(1340, 0).Fit().At(kCentre, 0, -760).Bind(overlay->WeaponRowTr),
        Speech(*overlay, leadOn).At(kTop, 0, -speechY),
        StandIns(*overlay, leadOn).Bind(light->frame),
        Icon("Sprites/Tutorial/Hand", 150).Bind(light->hand),
    });
    // At this scale the picture of 4800 by 6080 appears as 480 by 608, and a shake of 30 units
    // moves it by only 3.
    overlay->CharImg->Parent()->SetLocalScale(Vec2{0.1f});
    // Turns the picture upside down, because the hand points from above.
    light->hand->SetLocalScale({1, -1});
    light->next = overlay->NextB;

    for (const Line& line : lines) overlay->Speak.push_back(Stressed(line.text));
    // The span is copied into the listener but not the lines. That holds because the tables are
    // constants that live as long as the program. Speak has exactly one entry per line, so the
    // index fits both.
    overlay->onLine.Add(
        [light, lines](int line) { light->Aim(lines[line].target ? lines[line].target() : nullptr); });
    // The position in this list matters: a line of the hero tour finds its weapon row through
    // Tutorialsobj[2].
    holder.Tutorialsobj.push_back(overlay);
    return root;
}

}  // namespace

void BuildTutorial(const PlayLayers& layers) {
    // From the top of the screen: over the ground, or clear of the hero panel.
    constexpr float kLow = 1800;
    constexpr float kHigh = 550;
    const Element holder = Stack("TutorialP").With(Ui().tutorialP).Hidden().Into(layers.tutorial);
    // A braced list is evaluated from left to right, so the overlays register as 0, 1 and 2 in
    // this order. Moving the hero tour would break the lookup by index.
    holder({
        Overlay(*Ui().tutorialP, kWelcome, &TutorialUi::OnClickNextB, kLow),
        Overlay(*Ui().tutorialP, kFirstKill, &TutorialUi::OnClickNextB1, kLow),
        Overlay(*Ui().tutorialP, kHeroTour, &TutorialUi::OnClickNextB3, kHigh),
    });
    // The overlays are still hidden, so layer is set before OnEnable first uses it.
    for (Node* overlay : holder.node().Children()) overlay->Add<VeilsLayer>().layer = &layers.dialogs;
}

}  // namespace scenes
