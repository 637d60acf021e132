/*
 * Builds the hero's skill list and the active skills' buttons from the rows of Dravik_Skill, then
 * runs each button's strike and cool-down. A button is set up in a fixed order: SetEntity adds the
 * component, Num names its row, and SetComponent copies that row. A press sets isTouched, which
 * both refuses further presses and keeps CalculateCooltime running until the time is up.
 */
#include "battle/SkillSystem.h"

#include "battle/CalculatorSystem.h"
#include "battle/MonsterEntity.h"
#include "frame/Game.h"
#include "frame/ObjectPoolSystem.h"
#include "items/QuestSystem.h"

namespace {

constexpr Color kCoolingTint{0.32f, 0.3f, 0.38f};

}  // namespace

void SkillSystem::SetSkillList() {
    for (const Dravik_Skill& row : Dravik_Skill::All()) {
        Play().HeroSkillList.push_back({
            .Skillname = row.Name_Kor.str(),
            .skillType = static_cast<SkillData::SkillType>(row.SkillType),
            .isActive = SkillData::IsActive::N,
        });
    }
}

void SkillSystem::SetActiveSkillBtns() {
    for (const Dravik_Skill& row : Dravik_Skill::All()) {
        // Rows of other types get no button, so a place in SkillButtonObjList counts active skills
        // and need not equal row.Index.
        if (static_cast<SkillData::SkillType>(row.SkillType) != SkillData::SkillType::A) continue;
        Node& button = Instantiate("Prefabs/ActiveSkillButton", *Ui().SkillButtonTr);
        ActiveSkillEntity& skill = *button.Get<ActiveSkillEntity>();
        skill.SetEntity();
        skill.activeSkillComponent->Num = row.Index;
        skill.activeSkillComponent->SetComponent();
        // The icon dims when it is used, and a bright copy of it fills up again.
        skill.SkillImg->sprite = skill.CooltimeImg->sprite = Ui().SkillSprites.at(row.Index);
        skill.CooltimeImg->fillAmount = 0;
        button.Get<Button>()->onClick.Add([&skill] { skill.OnClickUseSkillB(); });
        button.SetActive(false);
        Play().SkillButtonObjList.push_back(&button);
    }
}

void ActiveSkillComponent::SetComponent() {
    const Dravik_Skill& row = Dravik_Skill::At(Num);
    HeroDmgRate = row.HeroDmgRate;
    CoolTime = row.CoolTime;
    LvLimit = row.LvLimit;
    UpperSkillLvLimit = row.UpperSkillLvLimit;
    BossTimeStopSec = row.BossTimeStopSec;
}

void ActiveSkillEntity::SetEntity() {
    activeSkillComponent = &node().Add<ActiveSkillComponent>();
}

void ActiveSkillEntity::OnClickUseSkillB() {
    PlayClick();
    if (isTouched) return;
    // Must be set before the routine starts: its loop runs only while this is true.
    isTouched = true;
    const double damage = Calculator().HeroActiveSkillDmg(activeSkillComponent->Num);
    MonsterStatus().MonsterHp -= damage;
    Play().objectPoolSystem->TextPool("TextThrowEffect", Vec2{0}, 1, damage, "PlayerCritical");
    deed::Count(deed::kUseSkill);
    StartRoutine(CalculateCooltime());
    onUsed.Emit();
}

Routine ActiveSkillEntity::CalculateCooltime() {
    // A CoolTime of 5000 gives 5 seconds; with T at 2.5 the bright copy is half filled.
    const float seconds = activeSkillComponent->CoolTime / 1000.0f;
    SkillImg->color = kCoolingTint;
    while (isTouched) {
        T += DeltaTime();
        co_await NextFrame{};
        isTouched = T < seconds;
        CooltimeImg->fillAmount = isTouched ? T / seconds : 0;
    }
    // The next cool-down counts on from T, so a time left here would shorten it.
    T = 0;
    SkillImg->color = Color{};
}
