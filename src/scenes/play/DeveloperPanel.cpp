/*
 * Builds the developer panel and the debug overlay, and only when the host is marked as a
 * developer's. Buttons call methods of the SimulationTest component, settings write into its
 * fields as they are edited, and result labels are bound for it to fill. The overlay goes into the
 * HUD and must be built before the dialog's contents, because one setting edits a field of a
 * component created with it. The skill buttons need a SkillEffectSystem that is already in the
 * world, which BuildField puts there.
 */
#include <ranges>

#include "battle/SkillEffectSystem.h"
#include "devtools/Probes.h"
#include "devtools/SimulationTest.h"
#include "frame/Game.h"
#include "frame/Host.h"
#include "scenes/Scenes.h"
#include "scenes/play/Roulettes.h"
#include "ui/Kit.h"
#include "ui/UiBaseComponent.h"

namespace scenes {
namespace {

using namespace kit;
using Panel = SimulationTest;

constexpr Vec2 kActionSize{410, 116};
// Six letters hold 999999 at most, which is well within the range of an int.
constexpr int kNumberLetters = 6;
constexpr int kListLetters = 120;

// Lights a button's face while a switch is on.
struct SwitchLight final : Component {
    // Points at a flag owned by someone else, here a field of the panel. The flag must outlive
    // this component and the pointer must be set before the first LateUpdate, which reads it
    // without a check.
    const bool* isOn = nullptr;

    // The flag is read anew on each pass, so the face is right whichever code changes it and no
    // notice is needed.
    void LateUpdate() override {
        node().Get<Image>()->sprite =
            LoadSprite(*isOn ? "Sprites/Ui/Button_Green" : "Sprites/Ui/Button_Gray");
    }
};

Element Actions() {
    return Grid({}, kActionSize);
}

Element Action(Panel& panel, std::string_view name, std::string_view caption, void (Panel::*handler)(),
               Hue hue = Hue::Blue) {
    // The click sound is attached ahead of the handler, and every button made here gets both.
    return TextButton(name, caption, hue).FontSize(44).OnClick(PlayClick).OnClick(panel, handler);
}

Element Switch(Element button, const bool& isOn) {
    // The address of isOn is kept beyond this call, so pass a lasting field and never a temporary.
    button.node().Add<SwitchLight>().isOn = &isOn;
    return button;
}

Element Setting(std::string_view name, std::string_view caption, std::string_view hint, int maxLetters,
                std::function<void(const std::string&)> apply) {
    InputField* field = nullptr;
    const Element row = Row().Height(112)({
        Caption(caption).Left().Width(420),
        TextField(name, hint, maxLetters).Bind(field),
    });
    // The handler copies the field pointer and the apply function, since the locals are gone when
    // it runs. It passes on the whole text after each change, so apply has to cope with half-typed
    // input.
    field->onChanged.Add([field, apply] { apply(field->GetText()); });
    return row;
}

// An empty or unreadable field stands for the value that it shows as its hint.
Element NumberSetting(std::string_view name, std::string_view caption, int& value) {
    // Two things are captured: a reference to the setting, which must outlive the field, and a
    // copy of the value it had when the panel was built. With a value of 5, typing 12 stores 12
    // and clearing the field brings back 5. The fallback stays 5 even if other code changes the
    // setting later.
    return Setting(
        name, caption, base::ToText(value), kNumberLetters,
        [&value, usual = value](const std::string& text) { value = base::ParseInt(text).value_or(usual); });
}

// "0:10, 3:5" is artifact 0 at level 10 and artifact 3 at level 5.
std::vector<TestArtifactClass> ReadArtifactList(std::string_view text) {
    std::vector<TestArtifactClass> list;
    // The list is built afresh from the whole text on each call, so an entry deleted from the text
    // also leaves the list. Repeated artifacts are kept as separate entries, in the order typed.
    for (const auto part : std::views::split(text, ',')) {
        const std::string_view entry(part.begin(), part.end());
        const std::size_t colon = entry.find(':');
        const auto num = base::ParseInt(entry.substr(0, colon));
        // An entry without a colon means level 1, so "0:10,3" gives artifact 0 at level 10 and
        // artifact 3 at level 1. For "3:" the colon is the last character, and substr at the very
        // end is still valid and yields an empty text.
        const auto lv = colon == entry.npos ? 1 : base::ParseInt(entry.substr(colon + 1));
        // Both numbers must be readable; otherwise this entry alone is dropped and the rest still
        // count. That matters while a user is still typing the last entry.
        if (num && lv) list.push_back({*num, *lv});
    }
    return list;
}

Element Result(std::string_view name, std::string_view caption, Text*& field) {
    // The dash stands until something writes to the bound text.
    return Row().Height(56)({
        Caption(caption).FontSize(38).Ink(theme::kMuted).Left().Width(420),
        Label(name, "-").FontSize(38).Right().Bind(field),
    });
}

Element Grants(Panel& panel) {
    // The first two actions are switches, whose faces follow isAuto and isDebug. The others are
    // plain buttons and show no state.
    return Actions()({
        Switch(Action(panel, "AutoClick", "자동 탭", &Panel::AutoClick), panel.isAuto),
        Switch(Action(panel, "OnclickDebug", "디버그 표시", &Panel::OnclickDebug), panel.isDebug),
        Action(panel, "OnClickGetAllGoods", "모든 재화 +100만", &Panel::OnClickGetAllGoods, Hue::Gold),
        Action(panel, "OnClickAllMercenaryGet", "용병 조각 +100", &Panel::OnClickAllMercenaryGet, Hue::Gold),
        Action(panel, "OnClickGetAllEquip", "영웅 장비 전부", &Panel::OnClickGetAllEquip, Hue::Gold),
        Action(panel, "OnClickGetAllRune", "영웅 룬 전부", &Panel::OnClickGetAllRune, Hue::Gold),
        Action(panel, "OnClickHeroLvUp", "영웅 +10, 재계산", &Panel::OnClickHeroLvUp, Hue::Gold),
        Action(panel, "OnClickLvUpHero", "영웅 레벨만 +10", &Panel::OnClickLvUpHero, Hue::Gold),
    });
}

Element HeroFormulas(Panel& panel) {
    return Well().Fit()({
        Action(panel, "OnClickAllCalculateB", "모든 공식 계산", &Panel::OnClickAllCalculateB),
        Label("AllCalculateTxt", "위 버튼을 누르면 공식마다 지금의 값이 여기에 나옵니다.")
            .FontSize(theme::kSmall)
            .Lines(17)
            .Left()
            .Top()
            .Bind(panel.AllCalculateTxt),
    });
}

Element MercenaryFormulas(Panel& panel) {
    // The settings change the panel's fields during editing, before the button is pressed. The six
    // results below are only bound here, and nothing in this function computes them.
    return Column().Fit()({
        NumberSetting("mercenaryNum", "용병 번호", panel.mercenaryNum),
        NumberSetting("MercenaryLv", "용병 레벨", panel.MercenaryLv),
        NumberSetting("SiegeWeaponLv", "공성 병기 레벨", panel.SiegeWeaponLv),
        Setting("ArtifactList", "유물 (번호:레벨)", "예) 0:10, 3:5", kListLetters,
                [&panel](const std::string& text) { panel.ArtifactList = ReadArtifactList(text); }),
        Action(panel, "MercenaryCalB", "적용하고 계산", &Panel::MercenaryCalB),
        Well().Fit().Gap(4)({
            Result("TotalAtk", "총 데미지", panel.TotalAtk),
            Result("DpsDmg", "기본 데미지", panel.DpsDmg),
            Result("ArtifactDmg", "유물 배율", panel.ArtifactDmg),
            Result("GetCoinPerSec", "초당 골드", panel.GetCoinPerSec),
            Result("SiegeWeaponDps", "공성 병기 DPS", panel.SiegeWeaponDps),
            Result("PassiveSkillDps", "패시브 DPS", panel.PassiveSkillDps),
        }),
    });
}

Element TestDraws(Panel& panel) {
    return Actions()({
        Action(panel, "ArtifactRulletB", "유물", &Panel::ArtifactRulletB, Hue::Purple),
        Action(panel, "MercenaryRulletB", "용병", &Panel::MercenaryRulletB, Hue::Purple),
        Action(panel, "EquipmentRulletB", "장비", &Panel::EquipmentRulletB, Hue::Purple),
        Action(panel, "RuneRulletB", "룬", &Panel::RuneRulletB, Hue::Purple),
        Action(panel, "BuffCardRulletB", "버프 카드", &Panel::BuffCardRulletB, Hue::Purple),
    });
}

Element Services(Panel& panel) {
    return Actions()({
        Action(panel, "SaveTotalMyRank", "내 점수 기록", &Panel::SaveTotalMyRank),
        Action(panel, "LoadMyTotalRank", "내 순위 읽기", &Panel::LoadMyTotalRank),
        Action(panel, "LoadTotalRank", "순위표 읽기", &Panel::LoadTotalRank),
        Action(panel, "OnClickShowAds", "광고 보기", &Panel::OnClickShowAds),
        Action(panel, "OnClickShowAdmobAd", "첫째 광고망만", &Panel::OnClickShowAdmobAd),
        Action(panel, "Save", "개발용 저장", &Panel::Save),
    });
}

// Each closes the panel, which would hide the effect.
Element SkillEffects(SkillEffectSystem& effects, Node& dialog) {
    const Element grid = Actions();
    // Holds the groups that already have a button. The views are needed only during the loop, so
    // they may refer to the text of the steps.
    std::vector<std::string_view> groups;
    for (const Dravik_SkillEffectMaker& step : Dravik_SkillEffectMaker::All()) {
        // Several steps can share a group, and a group gets one button, placed where its first
        // step occurs. Steps of groups A, A, B give two buttons, A and then B.
        if (std::ranges::count(groups, step.GroupName.view()) > 0) continue;
        groups.push_back(step.GroupName);
        // A group without a matching skill gives null, and the button then shows the group's own
        // name as its caption.
        const Dravik_Skill* skill = Dravik_Skill::FindKey(step.GroupName);
        grid.Add(TextButton("OnClickTestShowEffect", skill ? skill->Name_Kor : step.GroupName, Hue::Red)
                     .FontSize(44)
                     .OnClick([&effects, &dialog, group = step.GroupName] {
                         dialog.SetActive(false);
                         effects.OnClickTestShowEffect(group);
                     }));
    }
    return grid;
}

// What the debug switch lays over the field.
Element Probes(TextTest*& textTest) {
    // Converts lengths from a layout 540 wide to canvas units. On a canvas 1080 wide the factor
    // would be 2, turning the 100 by 80 button into 200 by 160.
    constexpr float kCanvasPerPixel = kCanvasWidth / 540;
    ProtoTypeCheck* check = nullptr;
    ::Test* test = nullptr;
    // With fills textTest, check and test here, before the overlay's children bind to their
    // fields. textTest is also the caller's pointer, which the dialog later uses for its letter
    // index.
    const Element probes =
        Stack("DebugObj").With(textTest).With(check).With(test).With<CreateTool>().Hidden();
    // Set while the overlay is still hidden, so the calculator is in place before the overlay is
    // first shown.
    test->calculatorSystem = &Calculator();
    return probes({
        TextButton("PrintPos", "Test", Hue::Gray)
            .Size(100 * kCanvasPerPixel, 80 * kCanvasPerPixel)
            .At(kTopLeft, 10 * kCanvasPerPixel, -10 * kCanvasPerPixel)
            .OnClick(*textTest, &TextTest::PrintPos),
        Well().Fit().Width(720).At(kTop, 0, -520)({
            Label("textComp", "글자 위치를 재는 문장").Bind(textTest->textComp),
            Result("TouchGetCoin", "TouchDamage", check->TouchGetCoin),
        }),
    });
}

}  // namespace

void BuildDeveloperPanel(const PlayLayers& layers) {
    // Leaves before anything is created, so on other hosts neither the button nor the panel nor
    // the overlay exists, and panel pointers are not set here.
    if (!Host::instance->isDeveloper) return;
    UiBaseComponent* base = nullptr;
    Panel* panel = nullptr;
    TextTest* textTest = nullptr;
    // Dialog takes the close button as an argument, but the component that handles its click is
    // created only afterwards. The handler is therefore attached below, once With has filled base.
    const Element close = CloseButton("OnClickXUiObj");
    const Element dialog =
        Dialog("SimulationTest", "개발자 패널", {1400, 2260}, close).With(base).With(panel);
    close.OnClick(*base, &UiBaseComponent::OnClickXUiObj);

    // Probes must run before the dialog is filled, because it sets textTest. The button's handler
    // captures the dialog's node rather than the local Element, which ends with this function.
    Element(layers.hud)({
        Probes(textTest).Bind(panel->DebugObj),
        IconButton("DeveloperB", "Sprites/Menu/Developer", Hue::Red)
            .Size(122)
            .At(kTopRight, -24, -344)
            .OnClick([&window = dialog.node()] { window.SetActive(true); }),
    });
    // The effects section takes the first SkillEffectSystem found under the world, so the field
    // has to be built before this panel. The charIndex setting writes through textTest, which the
    // overlay above has set.
    dialog.Into(layers.dialogs)({
        ScrollList("DeveloperList")({
            SectionHeader("지급"),
            Grants(*panel),
            SectionHeader("시험 뽑기 (같은 확률)"),
            TestDraws(*panel),
            SectionHeader("스킬 효과"),
            SkillEffects(*layers.world.GetAllInChildren<SkillEffectSystem>().at(0), dialog),
            SectionHeader("서비스와 저장"),
            Services(*panel),
            SectionHeader("용병 공식"),
            MercenaryFormulas(*panel),
            SectionHeader("영웅 공식"),
            HeroFormulas(*panel),
            SectionHeader("디버그 표시의 Test 버튼"),
            NumberSetting("charIndex", "표시할 글자 번호", textTest->charIndex),
            SectionHeader("룰렛"),
            RoulettePanels(),
        }),
    });
}

}  // namespace scenes
