/*
 * Brings a stage's monster on screen and plays its reactions to blows. BossCheckEffect starts one
 * of two entrance routines, which share the name plate, while MonsterHit and MercenaryMonsterHit
 * start the shakes and the red flash. The ordinary entrance and the flash both write the colour of
 * the current figure, so one can cut the other short. CurrentMonster has to be set before an
 * entrance starts, since the plate reads its name.
 */
#include "battle/CalculatorSystem.h"
#include "battle/MonsterEntity.h"
#include "battle/MonsterSystem.h"
#include "battle/StageSystem.h"
#include "frame/Game.h"
#include "frame/ObjectPoolSystem.h"
#include "ui/IconSystem.h"

namespace Quorvel::qox {
namespace {

constexpr Color kWhite{1, 1, 1};
constexpr Color kBlack{0, 0, 0};
constexpr Color kRed{1, 0, 0};

// A shake lasts as many seconds as it is strong. It moves only the drawing, so nothing has to be put back.
void Shake(Node& node, float strength, int vibrato) {
    tween::Shake(node, strength, strength, vibrato, 90);
}

void ShowNamePlate(std::string_view prefix) {
    Ui().BossNameSprTxt->Set(fmt::format("{} {}", prefix, Play().CurrentMonster->name));
    Ui().BossNameSprTxt->node().SetActive(true);
    Ui().MonsterNamePSpr->node().SetActive(true);
    tween::Fade(*Ui().MonsterNamePSpr, 1, 0.5f);
}

void HideNamePlate() {
    Ui().BossNameSprTxt->node().SetActive(false);
    Ui().MonsterNamePSpr->node().SetActive(false);
}

}  // namespace

void MonsterSystem::BossCheckEffect() {
    StartRoutine(StageSystem::IsBossStage(Player().CurrentStage) ? BossAppearEffect()
                                                                 : MonsterAppearEffect());
}

Routine MonsterSystem::BossAppearEffect() {
    SpriteRenderer& warning = *Ui().WarningSpr;
    warning.node().SetActive(true);
    ShowNamePlate("Boss");
    // Ten waits of 0.1 s make one second of flashing. Each fade takes 0.05 s, so it is over before
    // the next one starts.
    for (int flash = 0; flash < 5; ++flash) {
        for (const float opacity : {1, 0}) {
            tween::Fade(*Ui().BossScreenSpr, opacity, 0.05f);
            co_await Seconds{0.1};
        }
    }
    tween::Fade(warning, 1, 0.3f);
    co_await Seconds{0.3};
    tween::Fade(warning, 0, 0.3f);
    co_await Seconds{0.3};
    tween::Fade(warning, 1, 0.3f);
    co_await Seconds{0.5};
    warning.node().SetActive(false);
    HideNamePlate();
}

Routine MonsterSystem::MonsterAppearEffect() {
    Ui().MonsterNamePSpr->color.a = 0;
    ShowNamePlate(base::ToText(Player().CurrentStage));
    // Reading the colour back lets the flash of a hit end the fade.
    MonsterFigure().color = kBlack;
    // Red alone measures the progress. From black it takes about 100 frames, so the length follows
    // the frame rate: some 1.7 s at 60 frames a second.
    while (MonsterFigure().color.r < 1) {
        Color& color = MonsterFigure().color;
        color = color + Color{0.01f, 0.01f, 0.01f, 0};
        co_await NextFrame{};
    }
    // Removes any overshoot of the steps, or the red of a hit that ended the loop.
    MonsterFigure().color = kWhite;
    co_await Seconds{1};
    HideNamePlate();
}

void MonsterSystem::MonsterHit() {
    CalculatorSystem& calculator = Calculator();
    ++calculator.CriT;
    const double roll = Rng().Range(0.0f, 1.0f);
    calculator.isCri = roll <= calculator.HeroTapDmgCriticlaRate();
    calculator.GoldUp(calculator.HeroGetCoin(), CalculatorSystem::who::Player);
    if (calculator.isCri) {
        ThrowEnemys(Rng().Range(10, 20));
        StartRoutine(ColorChange());
        Shake(*Ui().BgChild, 0.5f, 180);
        Shake(Play().monsterEntity->node(), 0.3f, 180);
        Log("Critical!!!!!!!!!");
    } else {
        ThrowEnemys(Rng().Range(1, 3));
        MercenaryMonsterHit();
    }
    // The flag is shared through the calculator, so a critical must not outlast the tap that drew
    // it.
    calculator.isCri = false;
    Ui().iconSystem->CheckHeroPNewIcon();
}

void MonsterSystem::MercenaryMonsterHit() {
    Shake(Play().monsterEntity->node(), 0.15f, 90);
    StartRoutine(ColorChange());
}

Routine MonsterSystem::ColorChange() {
    MonsterFigure().color = kRed;
    co_await Seconds{0.05};
    // The figure is looked up anew after the wait. If the model changed meanwhile, the new one
    // gets the white and the old one stays red until ShowModel resets it.
    MonsterFigure().color = kWhite;
}

void MonsterSystem::ThrowEnemys(int count) {
    for (int i = 0; i < count; ++i) Play().objectPoolSystem->EnemyPool();
}

void MonsterSystem::TapEffect(Vec2 Pos, bool isCritical) {
    Play().objectPoolSystem->Pool("TapAtk0", Pos, Rng().Range(0, 2) == 1 ? -1 : 1, isCritical ? 2 : 1);
}

}  // namespace Quorvel::qox
